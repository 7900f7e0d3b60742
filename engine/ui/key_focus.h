// KeyFocus: buttons without a pointer. Tab and Shift+Tab walk the topmost window's (a
// screen-wide shade's) buttons, else the topmost canvas's, in reading order; arrows step to the
// nearest one that way, Enter taps it; a pointer press drops the focus.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"

namespace engine {

class Button;
class Input;
class UiSystem;

class KeyFocus {
  public:
    // Acts on this frame's keys (after the frame's input has begun).
    void navigate(UiSystem& ui, const Input& input);
    // nullptr when none, or when the focused one went away, is hidden or is disabled.
    Button* focused() const;
    void set(Button* b);
    void clear() { focus_ = {}; }

    // What the keys move among, in reading order: rows top to bottom, each left to right.
    // The topmost window's buttons beat a canvas drawn over it: an end screen's, not a pause
    // button left on the pet's canvas.
    // Buttons that act while held (the jump) are left out: a key's tap cannot hold them.
    static std::vector<Button*> candidates(UiSystem& ui);
    static bool takes_focus(const Button& b);

  private:
    ComponentId focus_;
};

}  // namespace engine
