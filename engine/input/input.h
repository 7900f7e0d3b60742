// Input: keyboard keys and named axes as the game reads them each frame. Events queued
// between frames (window, runner) take effect at the start of the next frame.
#pragma once

namespace engine {

class Input {
public:
    // Applies the queued events: keys pressed or released this frame.
    void begin_frame();
};

}  // namespace engine
