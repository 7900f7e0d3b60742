// The painter headless: what triangles a draw list becomes (corners, sprite parts and their
// texture coordinates, saturated tints, dimming, clips, aligned and wrapped text, radial
// fans, nine-sliced sprites) and how many characters fell back to the missing glyph.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/font_library.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_painter.h"

namespace {

using engine::Color;
using engine::UiDrawList;
using engine::UiPainter;
using engine::UiRect;

uint32_t rgba(int r, int g, int b, int a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// Bounds of the vertices [first, first + count).
UiRect bounds(const std::vector<UiPainter::Vertex>& v, std::size_t first, std::size_t count) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::size_t i = first; i < first + count && i < v.size(); ++i) {
        x0 = std::min(x0, v[i].pos.x);
        y0 = std::min(y0, v[i].pos.y);
        x1 = std::max(x1, v[i].pos.x);
        y1 = std::max(y1, v[i].pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class Painter : public ::testing::Test {
  protected:
    void SetUp() override {
        fonts_.note("Zażółć 你好");
        fonts_.build();
        painter_.set_sprite_lookup([](std::string_view name, UiPainter::SpriteImage& out) {
            if (name != "bar" && name != "pill") return false;
            out.texture = reinterpret_cast<void*>(0x1234);
            out.uv_min = {0.5f, 0};
            out.uv_max = {1, 1};
            // An image three times as wide as tall whose corners take half its height.
            if (name == "pill") out.slice = {0.5f, 20.0f, 3.0f};
            return true;
        });
        list_.clear({0, 0, 400, 300});
    }
    void paint() {
        list_.sort();
        painter_.paint(list_, 400, 300);
    }
    engine::UiTextStyle style(float size, engine::UiAlign align = engine::UiAlign::UpperLeft) {
        engine::UiTextStyle s;
        s.size = size;
        s.align = align;
        return s;
    }

    engine::FontLibrary fonts_;
    UiPainter painter_{fonts_};
    UiDrawList list_;
};

TEST_F(Painter, SlicedSpritesKeepTheirCornersWhole) {
    struct Case {
        UiRect rect;
        float scale;
        float corner;  // pixels each corner takes
    };
    const Case cases[] = {
        {{0, 0, 300, 60}, 1, 20},    // longer than the image: the capped corners, the middle long
        {{0, 0, 120, 120}, 1, 20},   // square: as round as the limit lets
        {{0, 0, 60, 30}, 1, 10},     // short: half the height (the image's share of it)
        {{0, 0, 300, 100}, 2, 40},   // twice the reference size: the limit doubles too
        {{0, 0, 30, 200}, 1, 5},     // narrow: the width decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.w) + "x" + std::to_string(c.rect.h));
        list_.clear({0, 0, 400, 300});
        list_.add_sprite(c.rect, "pill", {1, 1, 1, 1}, {}, c.scale);
        paint();
        const auto v = painter_.vertices();
        ASSERT_EQ(v.size() % 4, 0u);
        ASSERT_GE(v.size(), 16u);
        // The top left corner: a square of the corner's size showing the image's corner.
        const UiRect tl = bounds(v, 0, 4);
        EXPECT_NEAR(tl.w, c.corner, 0.01f);
        EXPECT_NEAR(tl.h, c.corner, 0.01f);
        float u1 = 0, v1 = 0;
        for (int i = 0; i < 4; ++i)
            u1 = std::max(u1, v[i].uv.x), v1 = std::max(v1, v[i].uv.y);
        EXPECT_NEAR(u1, 0.5f + 0.5f / 6, 1e-4f);  // a sixth of the image's width, of its half
        EXPECT_NEAR(v1, 0.5f, 1e-4f);
        // All the pieces together cover the rectangle.
        EXPECT_EQ(bounds(v, 0, v.size()), c.rect);
    }
}

TEST_F(Painter, RectanglesAndSpritePartsWithTheirTexture) {
    list_.add_rect({10, 10, 100, 50}, {1, 0, 0, 1});
    engine::SpriteFill half;
    half.method = engine::FillMethod::Horizontal;
    half.amount = 0.5f;
    list_.add_sprite({0, 100, 200, 20}, "bar", {1, 1, 1, 1}, half);
    list_.add_sprite({0, 200, 50, 50}, "nope", {0, 20, 0, 0.6f});  // unknown: flat, tint saturated
    const std::size_t dim = list_.add_rect({300, 0, 10, 10}, {1, 1, 1, 1});
    list_.at(dim).dimmed = true;
    paint();
    const auto v = painter_.vertices();
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(bounds(v, 0, 4), (UiRect{10, 10, 100, 50}));
    EXPECT_EQ(v[0].rgba, rgba(255, 0, 0, 255));
    EXPECT_EQ(bounds(v, 4, 4), (UiRect{0, 100, 100, 20}));  // the left half only
    float u0 = 9, u1 = -9;
    for (int i = 4; i < 8; ++i)
        u0 = std::min(u0, v[i].uv.x), u1 = std::max(u1, v[i].uv.x);
    EXPECT_FLOAT_EQ(u0, 0.5f);  // the sprite's own part of its texture, half of it shown
    EXPECT_FLOAT_EQ(u1, 0.75f);
    EXPECT_EQ(v[8].rgba, rgba(0, 255, 0, 153));
    EXPECT_EQ(v[12].rgba, rgba(255, 255, 255, 128));
    const auto calls = painter_.draw_calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) {
        return c.texture == reinterpret_cast<void*>(0x1234) && c.index_count == 6;
    }));
    EXPECT_EQ(painter_.stats().commands, 4u);
}

TEST_F(Painter, RadialFillsAreFansAndClipsBecomeDrawCalls) {
    engine::SpriteFill quarter;
    quarter.method = engine::FillMethod::Radial;
    quarter.origin = engine::FillOrigin::Top;
    quarter.amount = 0.25f;
    list_.set_clip({0, 0, 50, 50});
    list_.add_sprite({0, 0, 100, 100}, "", {1, 1, 1, 1}, quarter);
    list_.set_clip({500, 500, 10, 10});  // off the screen: nothing to draw
    list_.add_rect({500, 500, 10, 10}, {1, 1, 1, 1});
    paint();
    EXPECT_EQ(painter_.stats().vertices, 4u);  // centre, top middle, corner, right middle
    EXPECT_EQ(painter_.stats().indices, 6u);
    EXPECT_EQ(painter_.stats().commands, 1u);
    const auto calls = painter_.draw_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].clip, (UiRect{0, 0, 50, 50}));
}

TEST_F(Painter, TextIsAlignedWrappedAndCountsMissingGlyphs) {
    list_.add_text({0, 0, 200, 40}, "你好", style(20, engine::UiAlign::MiddleCenter), {1, 1, 1, 1});
    paint();
    UiRect t = bounds(painter_.vertices(), 0, painter_.stats().vertices);
    EXPECT_NEAR(t.center().x, 100, 3);
    EXPECT_GT(t.y, 5);
    EXPECT_LT(t.bottom(), 35);
    EXPECT_EQ(painter_.stats().missing_glyphs, 0u);
    EXPECT_EQ(painter_.stats().vertices, 8u);  // two glyphs

    list_.clear({0, 0, 400, 300});
    auto wrapped = style(20);
    wrapped.wrap = true;
    list_.add_text({0, 0, 70, 200}, "Zażółć Zażółć Zażółć", wrapped, {1, 1, 1, 1});
    paint();
    t = bounds(painter_.vertices(), 0, painter_.stats().vertices);
    EXPECT_GT(t.h, 50);  // three lines
    EXPECT_LE(t.right(), 72);

    list_.clear({0, 0, 400, 300});
    list_.add_text({0, 0, 200, 40}, "地 \xE0\xBD\x80", style(20),
                   {1, 1, 1, 1});  // neither is in the atlas
    paint();
    EXPECT_EQ(painter_.stats().missing_glyphs, 2u);
}

}  // namespace
