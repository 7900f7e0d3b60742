// The interface's generated sprite images: every name gives a shape on a clear ground, an
// earned star is gold where an empty one is grey, the arrows mirror each other, and an
// unknown name gives nothing (a flat sprite) with one log line however often it is asked for.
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
