// The interface's plain geometry: which part of a filled sprite shows, the fan of a radial
// fill, alignment points, canvas scales, and the drawing order of the draw list.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_align.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"
#include "ui_scene.h"

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::SpriteFill;
using engine::UiRect;

// Each case gives the part of r that stays visible and the texture range that goes with it. Both y
// and v grow downwards, so filling up from the bottom by half keeps y 50 + 40 * 0.5 = 70 to 90 and
// v 0.5 to 1.
TEST(SpriteFills, StraightFillsCutTheRectangleAndItsTexture) {
    const UiRect r{100, 50, 200, 40};
    struct Case {
        const char* what;
        SpriteFill fill;
        UiRect rect;
        glm::vec2 uv_min, uv_max;
    };
    // The right-hand quarter starts at x 100 + 200 * 0.75 = 250 and u 0.75. FillMethod::None
    // ignores its amount of 0.3, 1.5 counts as 1, and NaN counts as 0, leaving a rectangle of zero
    // width rather than NaN coordinates.
    const Case cases[] = {
        {"no fill", {FillMethod::None, FillOrigin::Left, true, 0.3f}, r, {0, 0}, {1, 1}},
        {"from the left",
         {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f},
         {100, 50, 50, 40},
         {0, 0},
         {0.25f, 1}},
        {"from the right",
         {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f},
         {250, 50, 50, 40},
         {0.75f, 0},
         {1, 1}},
        {"up from the bottom",
         {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f},
         {100, 70, 200, 20},
         {0, 0.5f},
         {1, 1}},
        {"down from the top",
         {FillMethod::Vertical, FillOrigin::Top, true, 0.5f},
         {100, 50, 200, 20},
         {0, 0},
         {1, 0.5f}},
        {"more than full",
         {FillMethod::Horizontal, FillOrigin::Left, true, 1.5f},
         r,
         {0, 0},
         {1, 1}},
        {"not a number shows nothing",
         {FillMethod::Horizontal, FillOrigin::Left, true, NAN},
         {100, 50, 0, 40},
         {0, 0},
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rectangle and the texture range must shrink by the same share: cutting only the
        // rectangle would squeeze the whole picture into it instead of cropping it.
        const engine::FillQuad q = engine::fill_quad(r, c.fill);
        uitest::expect_rect(q.rect, c.rect, 1e-4f);
        EXPECT_NEAR(q.uv_min.x, c.uv_min.x, 1e-6);
        EXPECT_NEAR(q.uv_min.y, c.uv_min.y, 1e-6);
        EXPECT_NEAR(q.uv_max.x, c.uv_max.x, 1e-6);
        EXPECT_NEAR(q.uv_max.y, c.uv_max.y, 1e-6);
    }
}

// A fan is the centre, the point where the fill starts on the border, each corner it passes, and
// the point where it ends.
TEST(SpriteFills, RadialFillsFanFromTheCentreAndBendAtCorners) {
    const UiRect square{0, 0, 100, 100};
    struct Case {
        const char* what;
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<glm::vec2> fan;
    };
    // With y downwards, clockwise from the top heads right: a quarter goes from (50,0) round the
    // corner (100,0) to (100,50). An eighth from the right ends exactly on the corner (100,100),
    // which must appear once, not twice. A full turn repeats its start (50,0) to close the shape,
    // and an amount of 0 gives no points at all, not even the centre.
    const Case cases[] = {
        {"a quarter clockwise from the top",
         FillOrigin::Top,
         true,
         0.25f,
         {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
        {"a quarter the other way",
         FillOrigin::Top,
         false,
         0.25f,
         {{50, 50}, {50, 0}, {0, 0}, {0, 50}}},
        {"an eighth from the right",
         FillOrigin::Right,
         true,
         0.125f,
         {{50, 50}, {100, 50}, {100, 100}}},
        {"half from the left",
         FillOrigin::Left,
         true,
         0.5f,
         {{50, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 50}}},
        {"nothing", FillOrigin::Top, true, 0.0f, {}},
        {"all of it",
         FillOrigin::Top,
         true,
         1.0f,
         {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fan =
            engine::radial_fill_fan(square, {FillMethod::Radial, c.origin, c.clockwise, c.amount});
        // This has to stop the test, since the loop below indexes both lists by the size of one.
        ASSERT_EQ(fan.size(), c.fan.size());
        for (std::size_t i = 0; i < fan.size(); ++i) {
            EXPECT_NEAR(fan[i].x, c.fan[i].x, 1e-3) << i;
            EXPECT_NEAR(fan[i].y, c.fan[i].y, 1e-3) << i;
        }
    }
}

TEST(UiNames, AlignmentsFillsAndOriginsByName) {
    EXPECT_EQ(engine::align_from_name("lower_right"), engine::UiAlign::LowerRight);
    EXPECT_EQ(engine::align_from_name("top"), engine::UiAlign::UpperCenter);
    // "middle" alone does not pick one alignment, so it gives no value instead of a default.
    EXPECT_EQ(engine::align_from_name("middle"), std::nullopt);
    EXPECT_EQ(engine::align_point(engine::UiAlign::MiddleRight), glm::vec2(1, 0.5f));
    // The nine alignments are numbered 0 to 8, and the name of each must parse back to the same
    // value.
    for (int i = 0; i < 9; ++i) {
        const auto a = engine::UiAlign(i);
        EXPECT_EQ(engine::align_from_name(engine::align_name(a)), a);
    }
    EXPECT_TRUE(engine::fill_origin_fits(FillMethod::Horizontal, FillOrigin::Right));
    EXPECT_FALSE(engine::fill_origin_fits(FillMethod::Vertical, FillOrigin::Left));
    EXPECT_TRUE(engine::fill_origin_fits(FillMethod::Radial, FillOrigin::Bottom));
}

// The scale is 2 to the power of the blended log2 ratios. At 1280x1440 the ratios to 1280x720 are
// 1 and 2, their logs 0 and 1, so a match of 0.5 gives 2^0.5, about 1.414, where a plain average
// would give 1.5. A width of 0 has no usable logarithm and yields 1.
TEST(CanvasScale, BlendsWidthAndHeightLogarithmically) {
    struct Case {
        float w, h, match, want;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},
        {2560, 1440, 0.5f, 2.0f},
        {1280, 1440, 0.0f, 1.0f},
        {1280, 1440, 1.0f, 2.0f},
        {1280, 1440, 0.5f, std::sqrt(2.0f)},
        {0, 720, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::Canvas::scale_for(1280, 720, c.match, c.w, c.h), c.want, 1e-5)
            << c.w << "x" << c.h << " match " << c.match;
}

// Expand takes the smaller of the two ratios and shrink the larger. For 1024x768 they are 0.8 and
// about 1.0667; for 2560x1080 they are 2 and 1.5, which the blending mode turns into sqrt(2 *
// 1.5).
TEST(CanvasScale, ExpandShowsTheWholeReferenceAndShrinkCoversTheScreen) {
    struct Case {
        const char* mode;
        float w, h, want;
    };
    const Case cases[] = {
        {"expand", 1280, 720, 1.0f},  {"expand", 1024, 768, 0.8f},
        {"expand", 2560, 1080, 1.5f}, {"expand", 800, 600, 0.625f},
        {"shrink", 1024, 768, 1.0667f}, {"shrink", 2560, 1080, 2.0f},
        {"match_width_or_height", 2560, 1080, std::sqrt(3.0f)},
    };
    for (const Case& c : cases) {
        // Only the mode is set, so the expected scales also rest on the canvas defaults: a
        // 1280x720 reference and a match of 0.5.
        engine::Canvas canvas;
        canvas.screen_match_mode = c.mode;
        const float s = canvas.scale_for(c.w, c.h);
        EXPECT_NEAR(s, c.want, 1e-3) << c.mode << " " << c.w << "x" << c.h;
        if (std::string_view(c.mode) == "expand") {  // the reference area fits on the screen
            EXPECT_LE(1280 * s, c.w + 0.01f);
            EXPECT_LE(720 * s, c.h + 0.01f);
        }
    }
    engine::Canvas bad;
    bad.screen_match_mode = "stretch";
    std::string field, error;
    // A failed check names the offending field and puts an accepted mode in the message.
    EXPECT_FALSE(bad.check_fields(field, error));
    EXPECT_EQ(field, "screen_match_mode");
    EXPECT_NE(error.find("\"expand\""), std::string::npos) << error;
}

// A layer, like a clip, applies to the commands added after it is set. Layers compare field by
// field, the first difference deciding, and lower ones draw first.
TEST(UiDrawLists, DrawBackToFrontByLayerThenByOrderAdded) {
    engine::UiDrawList list;
    list.clear({0, 0, 100, 100});
    list.set_layer({1, 0, 1, 0});  // a window
    list.add_rect({0, 0, 1, 1}, {});
    list.set_layer({1, 0, 0, 3});  // a plain area, added later but below windows
    list.add_text({0, 0, 1, 1}, "area", {}, {});
    list.set_layer({0, 5, 0, 0});  // a widget canvas: under every immediate-mode layer
    list.add_sprite({0, 0, 1, 1}, "bg", {});
    list.set_layer({1, -2, 0, 0});  // depth 2: under depth 0
    list.set_clip({10, 10, 5, 5});
    list.add_text({0, 0, 1, 1}, "deep", {}, {2, 0, 0, 1});
    list.sort();
    // The order holds indices into the commands as added. {0,5,0,0} comes first by its leading 0,
    // then {1,-2,0,0} by its second field; the third field puts {1,0,0,3} under {1,0,1,0},
    // whatever the fourth says.
    EXPECT_EQ(list.order(), (std::vector<uint32_t>{2, 3, 1, 0}));
    // Texts stay in the order they were added, although "deep" is drawn before "area".
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"area", "deep"}));
    // Sorting leaves the commands in place, so index 3 is still the fourth one added.
    EXPECT_EQ(list[3].clip, (UiRect{10, 10, 5, 5}));
    EXPECT_EQ(list[3].color.r, 2.0f);  // kept as given
    // A new frame starts empty, whatever the old frame held.
    list.clear({0, 0, 50, 50});
    EXPECT_EQ(list.size(), 0u);
    list.add_text({0, 0, 1, 1}, "next", {}, {});
    // Clearing also resets the current clip to the new screen and the layer to its default;
    // otherwise the {10,10,5,5} clip would carry over and cut this text.
    EXPECT_EQ(list[0].clip, (UiRect{0, 0, 50, 50}));
    EXPECT_EQ(list[0].layer, engine::UiLayer{});
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"next"}));
}

}  // namespace
