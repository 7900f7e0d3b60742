// SDL key codes and events to the engine's keys.
#include "engine/input/sdl_input.h"

#include <SDL.h>

namespace engine {

// Translates SDL's events into calls that queue keys, motion and scroll on an Input, without
// keeping any state of its own. feed() takes one event, has from_keycode() or from_mouse_button()
// turn its code into a Key, and queues the result unless it is Key::None. The key ranges are
// mapped by offset, which needs letters, digits and function keys to run in the same order in Key
// as in SDL: SDLK_c is SDLK_a + 2 and so lands on Key::C.
Key SdlInput::from_keycode(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return Key(int(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return Key(int(Key::Alpha0) + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return Key(int(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back key
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, while Key puts right before middle, so an
// offset would swap them. Extra side buttons give Key::None.
Key SdlInput::from_mouse_button(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Key::Mouse0;
        case SDL_BUTTON_RIGHT:
            return Key::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return Key::Mouse2;
        default:
            return Key::None;
    }
}

// The result tells whether the event was of an input kind, not whether something was queued: an
// unknown key still returns true.
bool SdlInput::feed(Input& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats key-down events while a key is held; dropping them leaves one
            // press queued per hold.
            if (event.key.repeat) return true;
            const Key k = from_keycode(event.key.keysym.sym);
            if (k != Key::None) input.queue_key(k, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Key k = from_mouse_button(event.button.button);
            if (k != Key::None) input.queue_key(k, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            input.queue_mouse_motion(float(event.motion.xrel), float(event.motion.yrel));
            return true;
        case SDL_MOUSEWHEEL: {
            // SDL negates the wheel's values when the direction is flipped, so a y of -1 becomes 1
            // again here and scrolling means the same on both settings.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.queue_scroll(sign * float(event.wheel.y));
            return true;
        }
        case SDL_WINDOWEVENT:
            // Other window events, such as a resize, are left to the caller. Without the release,
            // a key let go while another window has the focus could stay held.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            input.release_all();
            return true;
        default:
            return false;
    }
}

}  // namespace engine
