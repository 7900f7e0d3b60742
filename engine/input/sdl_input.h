// SdlInput: turns the window's SDL events into Input events (keys, mouse buttons, mouse
// motion and wheel, focus loss), so no other part of the engine needs SDL's key codes.
#pragma once

#include <cstdint>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

class SdlInput {
  public:
    // Queues what the event means for `input`; false when it is not an input event.
    static bool feed(Input& input, const SDL_Event& event);
    // SDL key code (SDL_Keycode) to Key; Key::None for keys the game does not know.
    static Key from_keycode(int32_t keycode);
    // SDL mouse button (1 left, 2 middle, 3 right) to Mouse0 / Mouse2 / Mouse1.
    static Key from_mouse_button(uint8_t button);
};

}  // namespace engine
