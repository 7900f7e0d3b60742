// Retained widgets headless: placement by anchors on scaled canvases, presses to the topmost
// widget, hidden and disabled buttons, the hold button of the jump, the stick, sliders,
// toggles, the label's highlight and its numbers counting up, sprite fills, and scenes that must
// be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "gui_probes.h"
#include "ui_scene.h"

namespace {

using engine::Object;
using engine::UiRect;
using uitest::at;
using uitest::comp;
using uitest::expect_rect;
using uitest::tap;

// ---- Placement -------------------------------------------------------------------------------

TEST(WidgetPlacement, AnchorsPivotsAndScaleFollowTheScreen) {
    struct Case {
        const char* what;
        int screen_w, screen_h;
        float match;
        const char *anchor, *pivot;
        glm::vec2 pos;
        glm::vec2 size;
        glm::vec3 scale;
        UiRect want;
    };
    const glm::vec3 one{1, 1, 1};
    const Case cases[] = {
        {"centred",
         1280,
         720,
         0.5f,
         "center",
         "center",
         {0, 0},
         {100, 30},
         one,
         {590, 345, 100, 30}},
        {"corner, y up",
         1280,
         720,
         0.5f,
         "upper_left",
         "upper_left",
         {10, -20},
         {100, 30},
         one,
         {10, 20, 100, 30}},
        {"lower right corner",
         1280,
         720,
         0.5f,
         "lower_right",
         "lower_right",
         {-40, 40},
         {100, 30},
         one,
         {1140, 650, 100, 30}},
        {"pivot differs from anchor",
         1280,
         720,
         0.5f,
         "upper_left",
         "center",
         {0, 0},
         {100, 30},
         one,
         {-50, -15, 100, 30}},
        {"stretch fills the parent",
         1280,
         720,
         0.5f,
         "stretch",
         "center",
         {0, 0},
         {0, 0},
         one,
         {0, 0, 1280, 720}},
        {"stretch grown by a negative size",
         1280,
         720,
         0.5f,
         "stretch",
         "center",
         {0, 0},
         {-20, -40},
         one,
         {10, 20, 1260, 680}},
        {"twice the reference screen",
         2560,
         1440,
         0.5f,
         "upper_left",
         "upper_left",
         {10, -20},
         {100, 30},
         one,
         {20, 40, 200, 60}},
        // A taller screen matched by width: scale 1, the bottom edge moves down with it.
        {"taller screen, width matched",
         1280,
         1024,
         0.0f,
         "lower_left",
         "lower_left",
         {0, 0},
         {100, 30},
         one,
         {0, 994, 100, 30}},
        // Matched by height on a wider screen: 720 px high is scale 1, the right edge is 1920.
        {"wider screen, height matched",
         1920,
         720,
         1.0f,
         "middle_right",
         "middle_right",
         {0, 0},
         {100, 30},
         one,
         {1820, 345, 100, 30}},
        {"local scale about the pivot",
         1280,
         720,
         0.5f,
         "center",
         "center",
         {0, 0},
         {100, 30},
         {2, 2, 1},
         {540, 330, 200, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = uitest::make_engine();
        e->ui().set_screen_size(c.screen_w, c.screen_h);
        Object* root = e->world().create_object("Canvas");
        root->add_component<engine::Canvas>()->match = c.match;
        Object* o = e->world().create_object("W", root);
        auto* w = o->add_component<engine::Sprite>();
        w->anchor = c.anchor;
        w->pivot = c.pivot;
        w->width = c.size.x;
        w->height = c.size.y;
        o->set_local_position({c.pos.x, c.pos.y, 0});
        o->set_local_scale(c.scale);
        expect_rect(w->screen_rect(), c.want);
    }
}

TEST(WidgetPlacement, ChildrenHangOnTheirParentWidgetThroughPlainObjects) {
    auto e = uitest::make_engine();
    Object* root = e->world().create_object("Canvas");
    root->add_component<engine::Canvas>();
    Object* panel = e->world().create_object("Panel", root);
    auto* p = panel->add_component<engine::Sprite>();
    p->width = 400;
    p->height = 200;  // centred: (440, 260) to (840, 460)
    Object* group = e->world().create_object("Group", panel);
    group->set_local_position({50, -10, 0});
    Object* item = e->world().create_object("Item", group);
    auto* l = item->add_component<engine::Label>();
    l->anchor = l->pivot = "upper_left";
    expect_rect(l->screen_rect(), {490, 270, 300, 40});
    // A later move shows at once: placements are not kept between frames.
    panel->set_local_position({-100, 0, 0});
    expect_rect(l->screen_rect(), {390, 270, 300, 40});
}

TEST(WidgetPlacement, TheHudSitsInTheScreensCornersAtAnySize) {
    auto e = uitest::make_engine();
    ASSERT_TRUE(e->scenes().load("hud"));
    e->frame(uitest::kDt);
    struct Case {
        int w, h;
        const char* path;
        UiRect want;
    };
    const Case cases[] = {
        {1280, 720, "HUD/Stick", {40, 440, 240, 240}},
        {1280, 720, "HUD/Jump", {1080, 520, 160, 160}},
        {1280, 720, "HUD/Pause", {1140, 20, 120, 60}},
        {1280, 720, "HUD/Pause/Caption", {1140, 20, 120, 60}},
        {1280, 720, "HUD/Quests/Row1", {20, 70, 300, 40}},
        {1920, 1080, "HUD/Jump", {1620, 780, 240, 240}},
        {1920, 1080, "HUD/Stick", {60, 660, 360, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.w));
        e->ui().set_screen_size(c.w, c.h);
        expect_rect(e->ui().rect_of(*at(e->world(), c.path)), c.want);
    }
}

// ---- Presses -----------------------------------------------------------------------------------

class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e_ = uitest::make_engine();
        std::string error;
        ASSERT_TRUE(e_->scenes().load("hud", &error)) << error;
        e_->frame(uitest::kDt);
        pet_ = comp<probe::PetControls>(e_->world(), "Pet");
        ASSERT_NE(pet_, nullptr);
    }
    Object* obj(std::string_view path) { return at(e_->world(), path); }
    glm::vec2 centre(std::string_view path) { return e_->ui().rect_of(*obj(path)).center(); }

    std::unique_ptr<engine::Engine> e_;
    probe::PetControls* pet_ = nullptr;
};

TEST_F(HudTest, ATapGoesToTheTopmostWidgetUnderTheFinger) {
    struct Case {
        glm::vec2 where;
        const char* word;  // what the pet hears; "" nothing
    };
    const Case cases[] = {
        {{600, 360}, "under"},    // Under alone
        {{690, 360}, "over"},     // both: Over is the later sibling, drawn on top
        {{800, 360}, "over"},     // Over alone
        {{560, 560}, ""},         // Blocked's left half lies under the Cover image
        {{700, 560}, "blocked"},  // its right half is bare
        {{100, 100}, ""},         // nothing there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.where.x) + "," + std::to_string(c.where.y));
        pet_->last_word.clear();
        tap(*e_, c.where);
        EXPECT_EQ(pet_->last_word, c.word);
    }
}

TEST_F(HudTest, APressOnACaptionReachesItsButton) {
    tap(*e_, centre("HUD/Pause"));  // Caption covers Pause and takes presses
    EXPECT_EQ(pet_->pauses, 1);
    EXPECT_EQ(e_->ui().widget_at(centre("HUD/Pause"))->object().name(), "Caption");
}

TEST_F(HudTest, HiddenAndDisabledButtonsDoNothing) {
    // Scratch is inactive: a tap where it would be reaches nothing (the Loading bar takes no
    // presses either). Locked is not interactable: it swallows the tap.
    tap(*e_, {640, 650});
    tap(*e_, centre("HUD/Locked"));
    EXPECT_EQ(pet_->scratches, 0);
    EXPECT_EQ(pet_->pauses, 0);

    obj("HUD/Scratch")->set_active(true);
    tap(*e_, centre("HUD/Scratch"));
    EXPECT_EQ(pet_->scratches, 1);
    EXPECT_EQ(pet_->last_amount, 5);  // the bound argument, as the operation's int

    comp<engine::Button>(e_->world(), "HUD/Scratch")->set_enabled(false);
    tap(*e_, {640, 650});
    EXPECT_EQ(pet_->scratches, 1);

    std::string error;
    EXPECT_FALSE(comp<engine::Button>(e_->world(), "HUD/Scratch")->click(error));
    EXPECT_NE(error.find("disabled"), std::string::npos) << error;
    EXPECT_FALSE(comp<engine::Button>(e_->world(), "HUD/Locked")->click(error));
    EXPECT_NE(error.find("disabled"), std::string::npos) << error;
    obj("HUD/Scratch")->set_active(false);
    EXPECT_FALSE(comp<engine::Button>(e_->world(), "HUD/Scratch")->click(error));
    EXPECT_NE(error.find("hidden"), std::string::npos) << error;
    EXPECT_EQ(pet_->pauses, 0);
    EXPECT_EQ(pet_->scratches, 1);
}

TEST_F(HudTest, ATapReleasedOffTheButtonDoesNotCount) {
    tap(*e_, centre("HUD/Pause"), glm::vec2(900, 100));
    EXPECT_EQ(pet_->pauses, 0);
    tap(*e_, centre("HUD/Pause"), centre("HUD/Pause") + glm::vec2(30, 10));
    EXPECT_EQ(pet_->pauses, 1);
}

TEST_F(HudTest, TheJumpChargesEveryFrameWhileHeldAndJumpsOnRelease) {
    e_->ui().queue_pointer(2, centre("HUD/Jump"), uitest::Phase::Down);
    for (int i = 0; i < 5; ++i)
        e_->frame(uitest::kDt);
    EXPECT_EQ(pet_->charges, 5);
    EXPECT_EQ(pet_->jumps, 0);
    EXPECT_TRUE(comp<engine::Button>(e_->world(), "HUD/Jump")->held());
    // Sliding off the button still jumps: the release ends the charge wherever it is.
    e_->ui().queue_pointer(2, {640, 100}, uitest::Phase::Up);
    e_->frame(uitest::kDt);
    EXPECT_EQ(pet_->charges, 5);
    EXPECT_EQ(pet_->jumps, 1);

    // Hidden mid-charge: the press is lost, no jump.
    e_->ui().queue_pointer(2, centre("HUD/Jump"), uitest::Phase::Down);
    e_->frame(uitest::kDt);
    obj("HUD/Jump")->set_active(false);
    e_->frame(uitest::kDt);
    e_->ui().queue_pointer(2, {1160, 600}, uitest::Phase::Up);
    e_->frame(uitest::kDt);
    EXPECT_EQ(pet_->charges, 6);
    EXPECT_EQ(pet_->jumps, 1);

    // The runner's click is one whole tap: a frame's charge, then the jump.
    obj("HUD/Jump")->set_active(true);
    std::string error;
    ASSERT_TRUE(comp<engine::Button>(e_->world(), "HUD/Jump")->click(error)) << error;
    EXPECT_EQ(pet_->charges, 7);
    EXPECT_EQ(pet_->jumps, 2);
}

TEST_F(HudTest, TwoFingersWorkTheStickAndTheJumpTogether) {
    auto* stick = comp<engine::Joystick>(e_->world(), "HUD/Stick");
    const glm::vec2 c = centre("HUD/Stick");  // radius 120
    e_->ui().queue_pointer(1, c + glm::vec2(60, 0), uitest::Phase::Down);
    e_->ui().queue_pointer(2, centre("HUD/Jump"), uitest::Phase::Down);
    e_->frame(uitest::kDt);
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4);
    EXPECT_NEAR(stick->vertical(), 0.0f, 1e-4);
    EXPECT_TRUE(stick->touching());
    // Dragged far up-left: clamped to the rim, forward is up the screen.
    e_->ui().queue_pointer(1, c + glm::vec2(-300, -300), uitest::Phase::Move);
    e_->frame(uitest::kDt);
    EXPECT_NEAR(stick->horizontal(), -std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(stick->vertical(), std::sqrt(0.5f), 1e-4);
    EXPECT_EQ(pet_->charges, 2);
    e_->ui().queue_pointer(1, c, uitest::Phase::Up);
    e_->frame(uitest::kDt);
    EXPECT_EQ(stick->vertical(), 0.0f);
    EXPECT_FALSE(stick->touching());
    EXPECT_TRUE(e_->ui().pointer_captured(2));
}

TEST_F(HudTest, SlidersFollowTheFingerAndTogglesFlipOnATap) {
    auto* charge = comp<engine::Slider>(e_->world(), "HUD/Charge");  // (440, 45) to (840, 75)
    e_->ui().queue_pointer(1, {540, 60}, uitest::Phase::Down);
    e_->frame(uitest::kDt);
    EXPECT_NEAR(charge->value(), 25.0f, 1e-3);
    e_->ui().queue_pointer(1, {2000, 60}, uitest::Phase::Move);
    e_->frame(uitest::kDt);
    EXPECT_EQ(charge->value(), 100.0f);
    e_->ui().queue_pointer(1, {2000, 60}, uitest::Phase::Up);
    e_->frame(uitest::kDt);

    charge->interactive = false;  // a meter: presses pass to nothing
    tap(*e_, {440, 60});
    EXPECT_EQ(charge->value(), 100.0f);

    auto* sound = comp<engine::Toggle>(e_->world(), "HUD/Sound");
    tap(*e_, centre("HUD/Sound"));
    EXPECT_TRUE(sound->is_on());
    EXPECT_TRUE(pet_->sound_on);  // the changed operation hears the new state
    tap(*e_, centre("HUD/Sound"));
    EXPECT_FALSE(sound->is_on());
    EXPECT_FALSE(pet_->sound_on);
    EXPECT_EQ(pet_->sound_changes, 2);
}

// A slider of a few settings: a drag lands on the nearest of its steps, both ends included;
// what code sets stays as given.
TEST_F(HudTest, ASteppedSliderSnapsADragToItsSteps) {
    auto* charge = comp<engine::Slider>(e_->world(), "HUD/Charge");  // (440, 45) to (840, 75)
    charge->steps = 5;                                               // 0, 25, 50, 75, 100
    const std::pair<float, float> drags[] = {{540, 25}, {560, 25}, {600, 50},
                                             {445, 0},  {770, 75}, {830, 100}};
    for (const auto& [x, value] : drags) {
        SCOPED_TRACE(x);
        e_->ui().queue_pointer(1, {x, 60}, uitest::Phase::Down);
        e_->frame(uitest::kDt);
        EXPECT_EQ(charge->value(), value);
        e_->ui().queue_pointer(1, {x, 60}, uitest::Phase::Up);
        e_->frame(uitest::kDt);
    }
    charge->set_value(37);
    EXPECT_EQ(charge->value(), 37.0f);
}

// ---- Drawing
// -------------------------------------------------------------------------------------

TEST_F(HudTest, WidgetsDrawInHierarchyOrderWithTheirTextsAndFills) {
    const engine::UiDrawList& list = e_->ui().draw_list();
    std::vector<std::string> order;  // texts and sprites in drawing order
    for (uint32_t i : list.order())
        if (list[i].kind == engine::UiCmdKind::Text) order.push_back(list[i].text);
    EXPECT_EQ(order, (std::vector<std::string>{"PAUSE", "刮花地毯:  0 / 3", "награда: 120"}));

    auto row = uitest::texts_named(list, "刮花地毯:  0 / 3");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->font_size, 28.0f);
    EXPECT_EQ(row[0]->align, engine::UiAlign::MiddleLeft);
    e_->ui().set_screen_size(2560, 1440);
    e_->frame(uitest::kDt);
    row = uitest::texts_named(e_->ui().draw_list(), "刮花地毯:  0 / 3");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->font_size, 56.0f);  // sizes scale with the canvas

    // Fill amounts are clamped and carried to the painter with their direction.
    comp<engine::ProgressBar>(e_->world(), "HUD/Loading")->set_value(1.7f);
    comp<engine::Sprite>(e_->world(), "HUD/Ring")->set_fill_amount(-1);
    e_->frame(uitest::kDt);
    const engine::UiDrawList& l2 = e_->ui().draw_list();
    int bars = 0, rings = 0;
    for (std::size_t i = 0; i < l2.size(); ++i) {
        const engine::UiDrawCmd& c = l2[i];
        if (c.kind != engine::UiCmdKind::Sprite) continue;
        if (c.fill.method == engine::FillMethod::Horizontal &&
            c.fill.origin == engine::FillOrigin::Right && c.fill.amount == 1.0f)
            ++bars;
        if (c.fill.method == engine::FillMethod::Radial &&
            c.fill.origin == engine::FillOrigin::Top && c.fill.amount == 0.0f)
            ++rings;
    }
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(rings, 1);
}

TEST_F(HudTest, AHighlightSwellsTheLabelAndFadesBackEvenWhilePaused) {
    auto* row = comp<engine::Label>(e_->world(), "HUD/Quests/Row0");
    row->set_text("刮花地毯:  1 / 3");
    e_->time().set_time_scale(0);  // the pause menu is up: interface time runs on
    row->highlight();
    for (int i = 0; i < 15; ++i)
        e_->frame(uitest::kDt);  // halfway through 0.5 s: the peak
    auto cmds = uitest::texts_named(e_->ui().draw_list(), "刮花地毯:  1 / 3");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(row->highlighting());
    EXPECT_NEAR(cmds[0]->rect.w, 300 * 1.3f, 3.0f);
    EXPECT_NEAR(cmds[0]->font_size, 28 * 1.3f, 0.5f);
    // It swells about its pivot, the upper left corner 20 pixels in from the screen's: a row
    // hung on the left edge grows into the screen, not out of it.
    const engine::UiRect rest = e_->ui().rect_of(*obj("HUD/Quests/Row0"));
    EXPECT_NEAR(cmds[0]->rect.x, rest.x, 0.01f);
    EXPECT_NEAR(cmds[0]->rect.y, rest.y, 0.01f);
    EXPECT_NEAR(cmds[0]->rect.h, rest.h * 1.3f, 0.5f);
    EXPECT_LT(cmds[0]->color.b, 0.3f);  // towards the highlight's yellow
    for (int i = 0; i < 20; ++i)
        e_->frame(uitest::kDt);
    cmds = uitest::texts_named(e_->ui().draw_list(), "刮花地毯:  1 / 3");
    EXPECT_FALSE(row->highlighting());
    EXPECT_EQ(cmds[0]->rect.w, 300.0f);
    EXPECT_EQ(cmds[0]->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(HudTest, ACounterHoldsItsNewTextAtOnceWhileItsDrawnDigitsCountUp) {
    auto* row = comp<engine::Label>(e_->world(), "HUD/Quests/Row1");
    row->count_up = 0.5f;
    auto drawn = [&] {
        e_->frame(uitest::kDt);
        for (std::size_t i = 0; i < e_->ui().draw_list().size(); ++i) {
            const engine::UiDrawCmd& c = e_->ui().draw_list()[i];
            if (c.kind == engine::UiCmdKind::Text && c.rect.y == e_->ui().rect_of(row->object()).y)
                return c.text;
        }
        return std::string("(not drawn)");
    };
    // A number the player never saw simply shows.
    row->object().set_active(false);
    row->set_text("SCORE 40 OF 90");
    row->object().set_active(true);
    EXPECT_EQ(drawn(), "SCORE 40 OF 90");
    // Seen, it runs to the new values; the text is the new one from the start.
    row->set_text("SCORE 240 OF 100");
    EXPECT_EQ(row->text(), "SCORE 240 OF 100");
    std::vector<int> scores;
    for (int i = 0; i < 40; ++i) {
        const std::string t = drawn();
        EXPECT_EQ(row->text(), "SCORE 240 OF 100");
        int score = 0, of = 0;
        ASSERT_EQ(std::sscanf(t.c_str(), "SCORE %d OF %d", &score, &of), 2) << t;
        EXPECT_TRUE(of >= 90 && of <= 100) << t;
        scores.push_back(score);
    }
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end()));
    EXPECT_GT(std::count_if(scores.begin(), scores.end(), [](int s) { return s > 40 && s < 240; }),
              10);
    EXPECT_EQ(scores.back(), 240);
    EXPECT_FALSE(row->counting());
    // Other words about the same numbers (another language), another count of numbers and the
    // same text again show as they are.
    for (const char* t : {"PUNTI 240 DI 100", "SCORE 250", "SCORE 250"}) {
        row->set_text(t);
        EXPECT_EQ(drawn(), t);
    }
    // A change in the middle of a count goes on from the number drawn.
    row->set_text("SCORE 1250");
    for (int i = 0; i < 10; ++i)
        drawn();
    const int mid = std::stoi(drawn().substr(6));
    row->set_text("SCORE 0");
    const int next = std::stoi(drawn().substr(6));
    EXPECT_LE(next, mid);
    EXPECT_GT(next, 250);
}

// ---- Refused scenes
// ------------------------------------------------------------------------------

TEST(WidgetScenes, BadWidgetDataIsRefusedWithFileAndPlace) {
    uitest::expect_refused(
        "bad_anchor", {"bad_anchor.json", "\"Title\"", "(Label) / fields.anchor", "alignment"});
    uitest::expect_refused("bad_button_operation", {"(Button) / fields.operation", "\"fly\""});
    uitest::expect_refused("bad_fill_origin", {"fields.fill_origin", "a vertical fill starts"});
    uitest::expect_refused("bad_canvas", {"fields.reference_width", "above 0"});
    uitest::expect_refused("bad_font", {"(Label) / fields.font", "\"title\" or \"body\""});
}

}  // namespace
