// The game in a window: opens it, starts a scene, and runs frames until the player quits (or
// until a screenshot is taken).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

struct WindowedOptions {
    std::string scene;       // "" the catalogue's start scene
    std::string screenshot;  // "" none; else a PNG written after `after` seconds, then quit
    double after = 0.0;      // seconds of the game's clock (unscaled, so a paused game counts)
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string frame_stats;  // "" none; else a file of one "index ms" line per frame
    // Seconds each frame advances the game, whatever real time passed (and no pacing sleep),
    // so that a screenshot after `after` seconds is the same picture every run; 0 real time.
    double frame_time = 0.0;
};

// Runs until quit; F3 shows or hides the frame-time readout. Returns the process status: 0
// done, 1 no window, screenshot not written or frame stats file not writable, 2 the scene
// could not be loaded.
int run_windowed(engine::Engine& engine, const WindowedOptions& options);

}  // namespace app
