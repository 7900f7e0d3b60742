// The interface's generated sprite images: every name gives a shape on a clear ground, with
// edges smoothed and the symmetric ones symmetric; an earned star is gold where an empty one is
// grey, the arrows mirror each other, raised pieces cast their shadow below and have a light
// top edge, the tick is a white check on green, and an unknown name gives nothing (a flat
// sprite) with one log line however often it is asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/ui/sprite_library.h"

namespace {

using engine::Image;
using engine::Rgba;
using engine::SpriteLibrary;

bool gold(Rgba c) {
    return c.a > 200 && c.r > 200 && c.g > 150 && c.b < 110;
}

TEST(SpriteImages, EveryNameIsAShapeOnAClearGround) {
    ASSERT_GE(SpriteLibrary::names().size(), 8u);
    for (const std::string& name : SpriteLibrary::names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SpriteLibrary::knows(name));
        const Image img = SpriteLibrary::generate(name);
        ASSERT_EQ(img.height, SpriteLibrary::kSize);
        ASSERT_GE(img.width, img.height);
        const int right = img.width - 1, bottom = img.height - 1;
        for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
            EXPECT_EQ(img.at(x, y).a, 0) << x << "," << y;
        int opaque = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                opaque += img.at(x, y).a > 128;
        EXPECT_GT(opaque, img.width * img.height / 8);
        EXPECT_LT(opaque, img.width * img.height);
    }
}

TEST(SpriteImages, EdgesAreSmoothAndSymmetricShapesMirrorThemselves) {
    struct Case {
        const char* name;
        bool symmetric;
    };
    const Case cases[] = {
        {"Star Center", true}, {"Star Empty", true},  {"Coin", true},      {"Lock", true},
        {"Button", true},      {"Button Round", true}, {"Stick Base", true}, {"Stick Knob", true},
        {"Panel", true},       {"Tick", false},        {"Arrow Left", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image img = SpriteLibrary::generate(c.name);
        ASSERT_FALSE(img.empty());
        int partial = 0, asymmetric = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const int a = img.at(x, y).a;
                partial += a > 10 && a < 245;
                asymmetric += std::abs(a - int(img.at(img.width - 1 - x, y).a)) > 12;
            }
        // Anti-aliased: a band of part-covered pixels all round, not a staircase.
        EXPECT_GT(partial, img.height * 2);
        if (c.symmetric) {
            EXPECT_LT(asymmetric, img.height / 4);
        }
    }
}

TEST(SpriteImages, RaisedPiecesCastTheirShadowBelowAndHaveALightTopEdge) {
    for (const char* name : {"Button", "Button Round", "Panel", "Stick Knob"}) {
        SCOPED_TRACE(name);
        const Image img = SpriteLibrary::generate(name);
        const int x = img.width / 2;
        // Down the middle: clear, then the body (opaque), then clear again.
        int first = -1, last = -1, body_top = -1, body_bottom = -1;
        for (int y = 0; y < img.height; ++y) {
            const Rgba c = img.at(x, y);
            if (c.a > 0 && first < 0) first = y;
            if (c.a > 0) last = y;
            if (c.a == 255 && body_top < 0) body_top = y;
            if (c.a == 255) body_bottom = y;
        }
        ASSERT_GE(body_top, 0);
        // What lies outside the body is a dark soft shadow, and it is underneath.
        EXPECT_LT(body_top - first, (last - body_bottom) / 2);
        EXPECT_GT(last - body_bottom, img.height / 40);
        const Rgba below = img.at(x, body_bottom + 3);
        EXPECT_LT(below.r, 60);
        EXPECT_GT(below.a, 20);
        EXPECT_LT(below.a, 200);
        // White enough to take the widget's colour, lighter at the top than further down.
        const Rgba top = img.at(x, body_top + 4), low = img.at(x, body_bottom - 8);
        EXPECT_GT(top.r, 240);
        EXPECT_GT(int(top.r), int(low.r) + 10);
    }
}

TEST(SpriteImages, TheTickIsAWhiteCheckOnAGreenBadge) {
    const Image t = SpriteLibrary::generate("Tick");
    const float n = float(SpriteLibrary::kSize);
    auto at = [&](float u, float v) { return t.at(int(u * n), int(v * n)); };
    auto white = [](Rgba c) { return c.a == 255 && c.r > 235 && c.g > 235 && c.b > 235; };
    auto green = [](Rgba c) { return c.a == 255 && c.g > c.r + 60 && c.g > c.b + 60; };
    // Along the check's two strokes, its corner the lowest point.
    for (auto [u, v] : {std::pair{0.33f, 0.54f}, {0.44f, 0.65f}, {0.58f, 0.50f}, {0.70f, 0.37f}})
        EXPECT_TRUE(white(at(u, v))) << u << "," << v;
    // Above the corner and across the badge, green.
    for (auto [u, v] : {std::pair{0.44f, 0.40f}, {0.30f, 0.30f}, {0.70f, 0.70f}, {0.50f, 0.82f}})
        EXPECT_TRUE(green(at(u, v))) << u << "," << v;
}

TEST(SpriteImages, ButtonsAndPanelsStretchInNineSlices) {
    EXPECT_EQ(SpriteLibrary::slice_of("Button").aspect, 3.0f);
    EXPECT_EQ(SpriteLibrary::generate("Button").width, 3 * SpriteLibrary::kSize);
    for (const char* name : {"Button", "Button Round", "Panel"})
        EXPECT_GT(SpriteLibrary::slice_of(name).corner, 0.0f) << name;
    for (const char* name : {"Star Center", "Coin", "Tick", "Nothing"})
        EXPECT_EQ(SpriteLibrary::slice_of(name).corner, 0.0f) << name;
}

TEST(SpriteImages, AnEarnedStarIsGoldAndAnEmptyOneIsNot) {
    const Image full = SpriteLibrary::generate("Star Center");
    const Image empty = SpriteLibrary::generate("Star Empty");
    const int mid = SpriteLibrary::kSize / 2;
    EXPECT_TRUE(gold(full.at(mid, mid)));
    const Rgba e = empty.at(mid, mid);
    EXPECT_FALSE(gold(e));
    EXPECT_LT(std::abs(int(e.r) - int(e.b)), 40);
    // Their outlines are the same star: where one is clear, so is the other.
    for (int y = 0; y < SpriteLibrary::kSize; y += 5)
        for (int x = 0; x < SpriteLibrary::kSize; x += 5)
            EXPECT_EQ(full.at(x, y).a == 0, empty.at(x, y).a == 0) << x << "," << y;
}

TEST(SpriteImages, TheArrowsMirrorEachOther) {
    const Image l = SpriteLibrary::generate("Arrow Left"), r = SpriteLibrary::generate("Arrow Right");
    const int n = SpriteLibrary::kSize;
    int differ = 0, same_side = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            differ += std::abs(int(l.at(x, y).a) - int(r.at(n - 1 - x, y).a)) > 8;
            same_side += l.at(x, y).a != r.at(x, y).a;
        }
    EXPECT_LT(differ, n);  // edge pixels may round apart
    EXPECT_GT(same_side, n * n / 10);
}

TEST(SpriteImages, AnUnknownNameIsEmptyAndLoggedOnce) {
    EXPECT_FALSE(SpriteLibrary::knows("Star"));
    EXPECT_TRUE(SpriteLibrary::generate("Star").empty());
    EXPECT_TRUE(SpriteLibrary::generate("star center").empty());  // names are exact
    SpriteLibrary lib;
    const std::size_t before = engine::Log::count();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lib.get("Star").empty());
    EXPECT_FALSE(lib.get("Coin").empty());
    const auto lines = engine::Log::since(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Star\""), std::string::npos) << lines[0];
}

}  // namespace
