// The immediate-mode interface headless: layout, flexible spaces, styled rows, the tint as
// given, taps and disabled controls, depth and windows, text fields, scroll views, loose
// controls, skins, and on_gui code that leaves groups open or calls in outside the pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"
#include "gui_probes.h"
#include "ui_scene.h"

namespace {

namespace gui = engine::gui;
using engine::UiCmdKind;
using engine::UiDrawCmd;
using engine::UiRect;
using uitest::Phase;

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override { e_ = uitest::make_engine(); }

    probe::GuiScript* script(std::function<void()> draw, const char* name = "Gui") {
        auto* s = e_->world().create_object(name)->add_component<probe::GuiScript>();
        s->draw = std::move(draw);
        return s;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            e_->frame(uitest::kDt);
    }
    const engine::UiDrawList& list() { return e_->ui().draw_list(); }
    // The latest frame's text run of `text` (the first one).
    const UiDrawCmd* text(std::string_view t) {
        auto all = uitest::texts_named(list(), t);
        return all.empty() ? nullptr : all[0];
    }
    // The background drawn just before a control's text.
    const UiDrawCmd* background(std::string_view t) {
        const UiDrawCmd* c = text(t);
        if (!c || c == &list()[0]) return nullptr;
        const UiDrawCmd* bg = c - 1;
        return bg->kind == UiCmdKind::Text ? nullptr : bg;
    }
    void tap(glm::vec2 down, std::optional<glm::vec2> up = {}) { uitest::tap(*e_, down, up, 0); }

    std::unique_ptr<engine::Engine> e_;
};

TEST_F(GuiTest, RowsLayOutLeftToRightAndColumnsTopToBottom) {
    script([] {
        gui::begin_area({100, 50, 400, 300});
        gui::begin_horizontal();
        gui::label("NAME", gui::width(150));
        gui::label("DOG 7");
        gui::end_horizontal();
        gui::space(20);
        gui::begin_horizontal();
        gui::begin_vertical({}, gui::width(100));
        gui::label("A");
        gui::label("B");
        gui::end_vertical();
        gui::label("C");
        gui::end_horizontal();
        gui::end_area();
    });
    frames();
    const UiDrawCmd *name = text("NAME"), *dog = text("DOG 7"), *a = text("A"), *b = text("B"),
                    *c = text("C");
    ASSERT_TRUE(name && dog && a && b && c);
    // Texts sit inside the label style's 2 px padding; items are 4 px apart.
    EXPECT_FLOAT_EQ(name->rect.x, 102);
    EXPECT_FLOAT_EQ(name->rect.y, 52);
    EXPECT_FLOAT_EQ(name->rect.w, 146);
    EXPECT_FLOAT_EQ(dog->rect.x, 100 + 150 + 4 + 2);
    EXPECT_FLOAT_EQ(dog->rect.y, 52);
    const float row = name->rect.h + 4;  // a line of text with padding
    EXPECT_NEAR(a->rect.y, 50 + row + 4 + 20 + 4 + 2, 0.5f);
    EXPECT_FLOAT_EQ(b->rect.x, a->rect.x);
    EXPECT_GT(b->rect.y, a->rect.y);
    EXPECT_FLOAT_EQ(c->rect.x, 100 + 100 + 4 + 2);  // after the fixed-width column
    EXPECT_FLOAT_EQ(c->rect.y, a->rect.y);
    EXPECT_EQ(e_->ui().gui_texts(), (std::vector<std::string>{"NAME", "DOG 7", "A", "B", "C"}));
}

TEST_F(GuiTest, FlexibleSpacesTakeWhatTheGroupHasLeftFromTheNextFrameOn) {
    script([] {
        gui::begin_area({100, 0, 400, 200});
        gui::begin_horizontal("box");
        gui::button("LEFT", gui::width(100));
        gui::flexible_space();
        gui::button("RIGHT", gui::width(100));
        gui::end_horizontal();
        gui::flexible_space();
        gui::button("BOTTOM", gui::size(120, 30));
        gui::end_area();
    });
    frames();
    EXPECT_NEAR(background("RIGHT")->rect.x, 100 + 4 + 100 + 4 + 4,
                0.5f);  // the box's padding first
    frames();
    // The row stretches over the area; its last button ends at the row's right padding.
    const UiDrawCmd* row = &list()[0];
    EXPECT_FLOAT_EQ(row->rect.x, 100);
    EXPECT_FLOAT_EQ(row->rect.w, 400);
    EXPECT_NEAR(background("RIGHT")->rect.right(), 500 - 4, 0.5f);
    EXPECT_NEAR(background("LEFT")->rect.x, 104, 0.5f);
    EXPECT_NEAR(background("BOTTOM")->rect.bottom(), 200, 0.5f);
    // The box is drawn behind what it holds and as tall as its content with its padding.
    EXPECT_NEAR(row->rect.h, background("LEFT")->rect.h + 8, 0.5f);
    EXPECT_LT(row - &list()[0], background("LEFT") - &list()[0]);
}

TEST_F(GuiTest, TheTintReachesTheDrawingAsGiven) {
    script([] {
        gui::set_color({0, 20, 0, 0.6f});
        gui::box({10, 10, 200, 30}, "Tab - Pause Menu");
        gui::set_color({1, 1, 1, 0.65f});
        gui::label({10, 50, 200, 30}, "killed");
    });
    frames();
    EXPECT_EQ(text("Tab - Pause Menu")->color, (engine::Color{0, 20, 0, 0.6f}));
    EXPECT_EQ(background("Tab - Pause Menu")->color, (engine::Color{0, 0, 0, 0.5f * 0.6f}));
    EXPECT_EQ(text("killed")->color, (engine::Color{1, 1, 1, 0.65f}));
    // Loose controls sit at their rectangles on the screen.
    uitest::expect_rect(background("Tab - Pause Menu")->rect, {10, 10, 200, 30});
}

TEST_F(GuiTest, ATapPressesAButtonOnReleaseOverIt) {
    int go = 0, off = 0;
    script([&] {
        gui::begin_area({100, 100, 300, 200});
        if (gui::button("GO", gui::size(120, 40))) ++go;
        gui::set_enabled(false);
        if (gui::button("OFF", gui::size(120, 40))) ++off;
        gui::set_enabled(true);
        gui::end_area();
    });
    frames();
    const glm::vec2 go_at = background("GO")->rect.center(),
                    off_at = background("OFF")->rect.center();
    EXPECT_TRUE(text("OFF")->dimmed);
    tap(go_at);
    EXPECT_EQ(go, 1);
    tap(go_at, glm::vec2(600, 600));  // dragged away before letting go
    EXPECT_EQ(go, 1);
    tap(off_at);
    EXPECT_EQ(off, 0);
    // The runner's tap by label: a disabled button reports it and stays unpressed.
    e_->ui().request_gui_click("OFF");
    frames();
    EXPECT_EQ(e_->ui().last_gui_click(), engine::UiSystem::GuiClick::Disabled);
    EXPECT_EQ(off, 0);
    e_->ui().request_gui_click("GO");
    frames();
    EXPECT_EQ(e_->ui().last_gui_click(), engine::UiSystem::GuiClick::Pressed);
    EXPECT_EQ(go, 2);
    e_->ui().request_gui_click("STAY");
    frames();
    EXPECT_EQ(e_->ui().last_gui_click(), engine::UiSystem::GuiClick::NotFound);
}

TEST_F(GuiTest, LowerDepthsAndWindowsDrawOnTopAndTakeTheTap) {
    int under = 0, over = 0;
    // Drawn first, but deeper: under the other component's area, for the eye and the finger.
    script(
        [&] {
            gui::set_depth(1);
            gui::begin_area({100, 100, 200, 100});
            if (gui::button("DEEP", gui::size(200, 100))) ++under;
            gui::end_area();
        },
        "Deep");
    script(
        [&] {
            gui::begin_area({100, 100, 200, 100});
            if (gui::button("NEAR", gui::size(200, 100))) ++over;
            gui::end_area();
            // A window drawn before a later area still covers it.
            gui::window(
                3, {400, 100, 200, 200}, [](int) { gui::label("INSIDE"); }, "TITLE");
            gui::begin_area({400, 100, 200, 200});
            gui::label("AREA");
            gui::end_area();
        },
        "Near");
    frames(2);
    auto rank = [&](std::string_view t) {
        const std::size_t i = std::size_t(text(t) - &list()[0]);
        return std::find(list().order().begin(), list().order().end(), i) - list().order().begin();
    };
    EXPECT_LT(rank("DEEP"), rank("NEAR"));
    EXPECT_LT(rank("AREA"), rank("TITLE"));
    EXPECT_LT(rank("AREA"), rank("INSIDE"));
    tap({200, 150});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // The window's content is laid out inside its padding, under its title.
    EXPECT_GT(text("INSIDE")->rect.y, text("TITLE")->rect.y);
    EXPECT_GE(text("INSIDE")->rect.x, 400.0f);
}

TEST_F(GuiTest, TextFieldsTakeTypingWithinTheirCharacterLimit) {
    std::string name = "DOG", room = "";
    bool changed_seen = false;
    script([&] {
        gui::begin_area({100, 100, 400, 200});
        gui::text_field(name, gui::width(300));
        gui::text_field(room, gui::width(300), 3);
        if (gui::changed()) changed_seen = true;
        gui::end_area();
    });
    frames();
    const glm::vec2 name_at = background("DOG")->rect.center();
    tap(name_at);
    e_->ui().queue_text(" Ž7");
    frames();
    EXPECT_EQ(name, "DOG Ž7");
    EXPECT_TRUE(changed_seen);
    e_->ui().queue_edit_key(engine::UiSystem::EditKey::Backspace, true);
    e_->ui().queue_edit_key(engine::UiSystem::EditKey::Backspace, false);
    frames(2);
    EXPECT_EQ(name, "DOG Ž");
    // The second field: three characters at most, counted as characters, not bytes.
    tap(name_at + glm::vec2(0, background("DOG Ž")->rect.h + 4));
    e_->ui().queue_text("刮花地毯");
    frames();
    EXPECT_EQ(room, "刮花地");
    EXPECT_EQ(name, "DOG Ž");
    EXPECT_NE(text("刮花地"), nullptr);
    // A disabled field shows its text and takes nothing.
    changed_seen = false;
    script(
        [&] {
            gui::set_enabled(false);
            gui::begin_area({100, 400, 400, 100});
            gui::text_field(name, gui::width(300));
            gui::end_area();
        },
        "Frozen");
    frames();
    tap({250, 415});
    e_->ui().queue_text("x");
    frames();
    EXPECT_EQ(name, "DOG Ž");
}

TEST_F(GuiTest, ScrollViewsShowTheRowsInViewAndKeepTheCallersPosition) {
    glm::vec2 scroll{0, 0};
    script([&] {
        gui::begin_area({0, 0, 300, 400});
        scroll = gui::begin_scroll_view(scroll, gui::size(300, 100), true);
        for (int i = 0; i < 20; ++i)
            gui::label("ROW " + std::to_string(i), gui::height(30));
        gui::end_scroll_view();
        gui::label("AFTER");
        gui::end_area();
    });
    frames(2);
    auto shown = [&](const std::string& t) {
        const auto& ts = e_->ui().gui_texts();
        return std::find(ts.begin(), ts.end(), t) != ts.end();
    };
    EXPECT_TRUE(shown("ROW 0"));
    EXPECT_TRUE(shown("ROW 2"));
    EXPECT_FALSE(shown("ROW 5"));
    EXPECT_NEAR(text("AFTER")->rect.y, 100 + 4 + 2, 0.5f);  // after the view's fixed height
    // The wheel over the view scrolls it; the caller gets the new position.
    e_->ui().queue_pointer(0, {150, 50}, Phase::Move);
    frames();
    e_->ui().queue_wheel(-3);
    frames(2);
    EXPECT_GT(scroll.y, 0.0f);
    // A position the caller sets is taken as it is.
    scroll = {0, 170};
    frames(2);
    EXPECT_FLOAT_EQ(scroll.y, 170.0f);
    EXPECT_TRUE(shown("ROW 5"));
    EXPECT_FALSE(shown("ROW 0"));
    // The bar is always there when asked for: a track and a thumb.
    int bars = 0;
    for (std::size_t i = 0; i < list().size(); ++i)
        if (list()[i].kind == UiCmdKind::Rect && list()[i].rect.x >= 288 && list()[i].rect.w <= 12)
            ++bars;
    EXPECT_EQ(bars, 2);
}

TEST_F(GuiTest, LooseControlsInAreasAndWindowsMeasureFromThem) {
    int taps = 0;
    script([&] {
        gui::begin_area({200, 100, 300, 300});
        gui::label({10, 20, 100, 30}, "IN AREA");
        gui::end_area();
        gui::window(0, {600, 100, 300, 300}, [](int) {
            gui::box({10, 40, 100, 30}, "IN WINDOW");
            gui::begin_area({10, 80, 200, 50});  // an area inside the window stays above it
            gui::label("NESTED");
            gui::end_area();
        });
        if (gui::button({20, 5, 150, 35}, "PAUSE")) ++taps;
        gui::sprite({0, 0, 1280, 720}, "blackScreen");
    });
    frames();
    uitest::expect_rect(background("PAUSE")->rect, {20, 5, 150, 35});
    EXPECT_FLOAT_EQ(text("IN AREA")->rect.x, 212);  // 200 + 10, inside the label's padding
    EXPECT_FLOAT_EQ(text("IN AREA")->rect.y, 122);
    uitest::expect_rect(background("IN WINDOW")->rect, {610, 140, 100, 30});
    EXPECT_FLOAT_EQ(text("NESTED")->rect.x, 612);
    const auto& order = list().order();
    const auto rank = [&](const UiDrawCmd* c) {
        return std::find(order.begin(), order.end(), uint32_t(c - &list()[0])) - order.begin();
    };
    EXPECT_GT(rank(text("NESTED")), rank(background("IN WINDOW")));
    tap({90, 20});
    EXPECT_EQ(taps, 1);
    const UiDrawCmd& last = list()[list().size() - 1];
    EXPECT_EQ(last.sprite, "blackScreen");
    EXPECT_EQ(gui::screen_width(), 0);  // outside the pass
}

TEST_F(GuiTest, SkinsComeFromDataFilesAndBrokenOnesAreRefused) {
    engine::GuiSkin* lobby = e_->ui().skin("lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->style("box").background, (engine::Color{0.2f, 0.1f, 0, 0.8f}));
    EXPECT_EQ(lobby->style("box").padding.left, 6.0f);
    EXPECT_EQ(lobby->style("box").alignment,
              engine::UiAlign::UpperCenter);  // kept from the built-in box
    EXPECT_TRUE(lobby->style("bigbutton").bold);
    script([&] {
        gui::set_skin(lobby);
        gui::box({0, 0, 200, 40}, "HOUSE");
        gui::button({0, 100, 200, 40}, "JOIN", gui::skin().style("bigbutton"));
        // A copy of a style changed for one use, as the lobby's red warning line is.
        engine::GuiStyle red = gui::skin().style("label");
        red.text_color = {1, 0, 0, 1};
        red.font_size = 20;
        red.bold = true;
        gui::label({0, 200, 400, 30}, "   Not connected. Please connect to WIFI", red);
    });
    frames();
    EXPECT_EQ(text("HOUSE")->font, "CartoonFont");
    EXPECT_EQ(text("HOUSE")->font_size, 20.0f);
    EXPECT_EQ(text("JOIN")->font_size, 28.0f);
    EXPECT_TRUE(text("JOIN")->bold);
    EXPECT_EQ(text("   Not connected. Please connect to WIFI")->color, (engine::Color{1, 0, 0, 1}));

    const std::size_t since = engine::Log::count();
    EXPECT_EQ(e_->ui().skin("broken"), nullptr);
    EXPECT_EQ(e_->ui().skin("missing"), nullptr);
    EXPECT_EQ(e_->ui().skin("../catalogue"), nullptr);
    EXPECT_TRUE(uitest::logged(since, "broken.json: styles.box.padding"));
    EXPECT_TRUE(uitest::logged(since, "missing.json: cannot open"));
    EXPECT_TRUE(uitest::logged(since, "not a skin name"));
}

TEST_F(GuiTest, GroupsLeftOpenAreClosedAndTheNextComponentDrawsAsUsual) {
    const std::size_t since = engine::Log::count();
    script(
        [] {
            gui::begin_area({300, 300, 200, 200});
            gui::begin_horizontal();
            gui::label("LEAKY");
            gui::end_vertical();  // the wrong end: ignored
        },
        "Leaky");
    script(
        [] {
            gui::end_area();  // nothing to end
            gui::label("NEXT");
        },
        "Next");
    frames(3);
    ASSERT_NE(text("NEXT"), nullptr);
    EXPECT_FLOAT_EQ(text("NEXT")->rect.x, 2);  // at the screen's top left, not inside the area
    EXPECT_FLOAT_EQ(text("NEXT")->rect.y, 2);
    EXPECT_TRUE(uitest::logged(since, "GuiScript.on_gui left"));
    EXPECT_TRUE(uitest::logged(since, "end_vertical without its begin"));
    EXPECT_TRUE(uitest::logged(since, "end_area without begin_area"));
    // Outside the pass nothing happens and nothing breaks.
    EXPECT_FALSE(gui::button("NEXT"));
    gui::begin_area({0, 0, 10, 10});
    gui::end_area();
}

}  // namespace
