// The window's SDL events as interface input: mouse and finger presses reach widgets (SDL's
// mouse copies of touches do not count twice), typed text and editing keys reach a field.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/gui.h"
#include "engine/ui/joystick.h"
#include "engine/ui/sdl_ui_input.h"
#include "gui_probes.h"
#include "ui_scene.h"

namespace {

using engine::SdlUiInput;

// Builds SDL events by hand and feeds them to the engine's interface without a window. The value
// returned by feed tells whether the interface took the event; its effect is checked after a frame
// has run. Presses and releases are therefore fed with a frame between them. Mouse positions are
// in pixels, finger positions in fractions of the screen.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The default id is the same for each call, so a finger up ends the touch that the finger down
// began.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 77) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(UiSdlInput, MouseAndFingersPressWidgets) {
    auto e = uitest::make_engine();
    ASSERT_TRUE(e->scenes().load("hud"));
    e->frame(uitest::kDt);
    auto* pet = uitest::comp<probe::PetControls>(e->world(), "Pet");
    // Pause spans (1140, 20) to (1260, 80). A touch also arrives as a mouse copy: only once.
    for (auto ev : {mouse(SDL_MOUSEBUTTONDOWN, 1200, 50),
                    mouse(SDL_MOUSEBUTTONDOWN, 1200, 50, SDL_TOUCH_MOUSEID)})
        SdlUiInput::feed(e->ui(), ev);
    e->frame(uitest::kDt);
    // The real release is taken and its touch copy refused, so two downs and two ups make one
    // pause.
    EXPECT_TRUE(SdlUiInput::feed(e->ui(), mouse(SDL_MOUSEBUTTONUP, 1200, 50)));
    EXPECT_FALSE(SdlUiInput::feed(e->ui(), mouse(SDL_MOUSEBUTTONUP, 1200, 50, SDL_TOUCH_MOUSEID)));
    e->frame(uitest::kDt);
    EXPECT_EQ(pet->pauses, 1);
    // A finger at (220, 560) of 1280 x 720 is half right of the stick's centre (160, 560).
    EXPECT_TRUE(SdlUiInput::feed(e->ui(), finger(SDL_FINGERDOWN, 220.0f / 1280, 560.0f / 720)));
    e->frame(uitest::kDt);
    // The stick is 240 pixels wide, so its radius is 120: (220 - 160) / 120 = 0.5.
    EXPECT_NEAR(uitest::comp<engine::Joystick>(e->world(), "HUD/Stick")->horizontal(), 0.5f, 1e-3);
    SdlUiInput::feed(e->ui(), finger(SDL_FINGERUP, 220.0f / 1280, 560.0f / 720));
    e->frame(uitest::kDt);
    // Letting go puts the stick back to exactly zero, so no tolerance is needed.
    EXPECT_EQ(uitest::comp<engine::Joystick>(e->world(), "HUD/Stick")->horizontal(), 0.0f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(SdlUiInput::feed(e->ui(), quit));
}

TEST(UiSdlInput, TypedTextAndEditingKeysReachTheField) {
    auto e = uitest::make_engine();
    std::string name = "PES";
    auto* s = e->world().create_object("Field")->add_component<probe::GuiScript>();
    // The lambda holds name by reference, so the string is both what the field shows and where its
    // edits arrive.
    s->draw = [&] {
        engine::gui::begin_area({0, 0, 400, 100});
        engine::gui::text_field(name, engine::gui::width(300));
        engine::gui::end_area();
    };
    e->frame(uitest::kDt);
    // The press and release at (100, 10) fall inside the 300 wide field and give it the focus that
    // typing needs.
    SdlUiInput::feed(e->ui(), mouse(SDL_MOUSEBUTTONDOWN, 100, 10));
    e->frame(uitest::kDt);
    SdlUiInput::feed(e->ui(), mouse(SDL_MOUSEBUTTONUP, 100, 10));
    e->frame(uitest::kDt);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event; snprintf stays within its size and
    // ends it with a zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", " ČEK");
    EXPECT_TRUE(SdlUiInput::feed(e->ui(), text));
    e->frame(uitest::kDt);
    // The typed text goes in after the existing "PES", although the press was at x = 100.
    EXPECT_EQ(name, "PES ČEK");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(SdlUiInput::feed(e->ui(), key));
    key.type = SDL_KEYUP;
    SdlUiInput::feed(e->ui(), key);
    key.key.keysym.sym = SDLK_a;  // letters come as text, not as keys
    EXPECT_FALSE(SdlUiInput::feed(e->ui(), key));
    e->frame(uitest::kDt);
    e->frame(uitest::kDt);
    // One key down removes one character, the K; the key up and the second frame remove no more.
    EXPECT_EQ(name, "PES ČE");
}

}  // namespace
