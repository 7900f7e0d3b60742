// SdlUiInput: turns the window's SDL events into interface input: mouse and finger presses
// for widgets and the immediate-mode pass, the wheel, typed text and text-editing keys.
#pragma once

union SDL_Event;

namespace engine {

class UiSystem;

class SdlUiInput {
  public:
    // Queues what the event means for `ui`; false when the interface has no use for it.
    // Finger positions (0 to 1 over the window) are taken over the interface's screen size.
    static bool feed(UiSystem& ui, const SDL_Event& event);
};

}  // namespace engine
