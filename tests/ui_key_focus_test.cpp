// Keyboard focus among the widget buttons: Tab and Shift+Tab through the top canvas in reading
// order (hidden, disabled and hold buttons left out), arrows to the nearest button that way,
// Enter tapping the focused one as a click would, the highlight and the pointer dropping it,
// and the level's stick, jump and arrow steering untouched by all of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/button.h"
#include "ui_scene.h"

namespace {

using engine::Key;
using uitest::kDt;

class KeyFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e_ = uitest::make_engine();
        std::string error;
        ASSERT_TRUE(e_->scenes().load("focus", &error)) << error;
        e_->frame(kDt);
        pet_ = uitest::comp<probe::PetControls>(e_->world(), "Pet");
        ASSERT_NE(pet_, nullptr);
    }
    // A key tapped within one frame, optionally with Shift held.
    void press(Key k, bool shift = false) {
        if (shift) e_->input().queue_key(Key::LeftShift, true);
        e_->input().queue_key(k, true);
        e_->input().queue_key(k, false);
        e_->frame(kDt);
        if (shift) e_->input().queue_key(Key::LeftShift, false);
    }
    // The name of the focused button's object; "" none.
    std::string focused() {
        engine::Button* b = e_->ui().focused_button();
        return b ? b->object().name() : "";
    }
    // Rectangles of the focus colour drawn this frame.
    int highlights() {
        e_->frame(kDt);
        const engine::UiDrawList& l = e_->ui().draw_list();
        int n = 0;
        for (std::size_t i = 0; i < l.size(); ++i)
            n += l[i].kind == engine::UiCmdKind::Rect && l[i].color == engine::Button().focus_color;
        return n;
    }

    std::unique_ptr<engine::Engine> e_;
    probe::PetControls* pet_ = nullptr;
};

TEST_F(KeyFocusTest, TabWalksTheTopCanvasInReadingOrder) {
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        press(Key::Tab);
        seen.push_back(focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D", "A"}));
    press(Key::Tab, true);
    EXPECT_EQ(focused(), "D") << "Shift+Tab goes back, round the end";
    press(Key::Tab, true);
    EXPECT_EQ(focused(), "C");

    // A button that goes away takes the focus with it; Tab starts again from the first.
    uitest::at(e_->world(), "Menu/C")->set_active(false);
    e_->frame(kDt);
    EXPECT_EQ(focused(), "");
    press(Key::Tab);
    EXPECT_EQ(focused(), "A");
}

TEST_F(KeyFocusTest, ArrowsStepToTheNearestButtonThatWay) {
    press(Key::Right);
    EXPECT_EQ(focused(), "") << "arrows alone take no focus: in a level they steer";
    press(Key::Tab);
    struct Step {
        Key key;
        const char* to;
    } steps[] = {{Key::Right, "B"}, {Key::Right, "B"}, {Key::Down, "D"},
                 {Key::Left, "C"},  {Key::Up, "A"},    {Key::Left, "A"}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(focused(), s.to) << engine::key_name(s.key);
    }
}

TEST_F(KeyFocusTest, EnterTapsTheFocusedButtonAsAClickWould) {
    press(Key::Return);
    EXPECT_EQ(pet_->last_word, "") << "nothing focused, nothing pressed";
    press(Key::Tab);
    press(Key::Tab);
    press(Key::Return);
    EXPECT_EQ(pet_->last_word, "B");
    // The keypad's Enter arrives as the same key.
    EXPECT_EQ(engine::SdlInput::from_keycode(SDLK_KP_ENTER), Key::Return);
    // A disabled button is never focused, so Enter cannot press it.
    uitest::comp<engine::Button>(e_->world(), "Menu/B")->interactable = false;
    press(Key::Return);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(pet_->last_word, "B");
}

TEST_F(KeyFocusTest, TheFocusIsDrawnAndThePointerDropsIt) {
    EXPECT_EQ(highlights(), 0);
    press(Key::Tab);
    EXPECT_EQ(highlights(), 1);
    // The frame encloses the button.
    const engine::UiRect a = e_->ui().rect_of(*uitest::at(e_->world(), "Menu/A"));
    const engine::UiDrawList& l = e_->ui().draw_list();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].kind == engine::UiCmdKind::Rect && l[i].color == engine::Button().focus_color) {
            EXPECT_LT(l[i].rect.x, a.x);
            EXPECT_GT(l[i].rect.x + l[i].rect.w, a.x + a.w);
        }
    // The mouse works as before, and its press ends the keyboard's highlight.
    const engine::UiRect d = e_->ui().rect_of(*uitest::at(e_->world(), "Menu/D"));
    uitest::tap(*e_, d.center(), {}, 0);
    EXPECT_EQ(pet_->last_word, "D");
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(highlights(), 0);
}

// A window's shade over the whole screen takes the keys from whatever canvas draws higher:
// the end screen's buttons, not the pet's pause button over it nor a button the shade dims.
TEST_F(KeyFocusTest, TheTopmostWindowTakesTheKeysOverHigherCanvases) {
    std::string error;
    ASSERT_TRUE(e_->scenes().load("focus_end", &error)) << error;
    e_->frame(kDt);
    pet_ = uitest::comp<probe::PetControls>(e_->world(), "Pet");
    struct Case {
        bool end_screen, pause_window;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {true, false, {"Menu", "Next", "Menu"}},
        {true, true, {"Resume", "ToMenu", "Resume"}},  // the pause window over the end screen
        {false, true, {"Resume", "ToMenu", "Resume"}},
        {false, false, {"Pause", "Pause"}},  // no window: the topmost canvas, as ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.end_screen) + " " + std::to_string(c.pause_window));
        uitest::at(e_->world(), "Level/EndScreen")->set_active(c.end_screen);
        uitest::at(e_->world(), "PauseWindow")->set_active(c.pause_window);
        e_->ui().set_focus(nullptr);
        e_->frame(kDt);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.tabs.size(); ++i) {
            press(Key::Tab);
            seen.push_back(focused());
        }
        EXPECT_EQ(seen, c.tabs);
    }
    uitest::at(e_->world(), "Level/EndScreen")->set_active(true);
    e_->frame(kDt);
    press(Key::Tab);
    press(Key::Tab);
    press(Key::Return);
    EXPECT_EQ(pet_->last_word, "next");
}

TEST_F(KeyFocusTest, TheLevelsControlsStayAsTheyWere) {
    // Without the menu the level's canvas is on top: only its pause takes the focus, never
    // the jump (it charges while held) nor the stick.
    uitest::at(e_->world(), "Menu")->set_active(false);
    e_->frame(kDt);
    press(Key::Tab);
    EXPECT_EQ(focused(), "Pause");
    press(Key::Tab);
    EXPECT_EQ(focused(), "Pause");
    // Arrows still steer while a button has the focus.
    e_->input().queue_key(Key::Right, true);
    e_->frame(kDt);
    EXPECT_EQ(e_->input().get_axis("Horizontal"), 1.0f);
    e_->input().queue_key(Key::Right, false);
    e_->frame(kDt);
    // The jump under a finger charges and jumps as ever.
    const engine::UiRect jump = e_->ui().rect_of(*uitest::at(e_->world(), "Level/Jump"));
    uitest::tap(*e_, jump.center());
    EXPECT_GE(pet_->charges, 1);
    EXPECT_EQ(pet_->jumps, 1);
    EXPECT_EQ(pet_->pauses, 0);
}

}  // namespace
