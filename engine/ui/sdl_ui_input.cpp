// SDL's mouse, finger, wheel, text and key events to the interface.
#include "engine/ui/sdl_ui_input.h"

#include <SDL.h>

#include "engine/ui/ui_system.h"

namespace engine {

namespace {

using EditKey = UiSystem::EditKey;

// Count stands for "not an editing key"; feed turns it into a false return.
EditKey edit_key(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
            return EditKey::Backspace;
        case SDLK_DELETE:
            return EditKey::Delete;
        case SDLK_LEFT:
            return EditKey::Left;
        case SDLK_RIGHT:
            return EditKey::Right;
        case SDLK_HOME:
            return EditKey::Home;
        case SDLK_END:
            return EditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditKey::Enter;
        case SDLK_ESCAPE:
            return EditKey::Escape;
        default:
            return EditKey::Count;
    }
}

// Touch ids are large and arbitrary: fold them into small pointer numbers above the mouse's 0.
int finger_pointer(SDL_FingerID id) {
    // The remainder is 0 to 999, so fingers get 1 to 1000: id 2500 becomes 501. The unsigned cast
    // keeps a negative id from giving a negative remainder.
    return 1 + int(uint64_t(id) % 1000u);
}

}  // namespace

bool SdlUiInput::feed(UiSystem& ui, const SDL_Event& e) {
    using Phase = UiSystem::PointerPhase;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            // The mouse is pointer 0 and its position is passed on unscaled, unlike a finger's.
            ui.queue_pointer(0, {float(e.button.x), float(e.button.y)},
                             e.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up);
            return true;
        case SDL_MOUSEMOTION:
            // As with the buttons, motion made up from a touch is skipped, or one finger would
            // move two pointers.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            ui.queue_pointer(0, {float(e.motion.x), float(e.motion.y)}, Phase::Move);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window: 0.5 across a screen 1080 wide
            // becomes 540.
            const glm::vec2 pos{e.tfinger.x * float(ui.screen_width()),
                                e.tfinger.y * float(ui.screen_height())};
            const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down
                                : e.type == SDL_FINGERUP ? Phase::Up
                                                         : Phase::Move;
            ui.queue_pointer(finger_pointer(e.tfinger.fingerId), pos, phase);
            return true;
        }
        case SDL_MOUSEWHEEL:
            // Only vertical scrolling is passed on.
            ui.queue_wheel(float(e.wheel.y));
            return true;
        case SDL_TEXTINPUT:
            ui.queue_text(e.text.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const EditKey k = edit_key(e.key.keysym.sym);
            // Other keys are reported as unused here; the characters they type arrive separately
            // as SDL_TEXTINPUT.
            if (k == EditKey::Count) return false;
            // Releases are queued as well as presses, and SDL's repeats of a held key come through
            // as further presses.
            ui.queue_edit_key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
