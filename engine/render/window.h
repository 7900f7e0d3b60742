// Window: the desktop window with its OpenGL 3.3 core context (SDL2 underneath). It feeds the
// window's events to the engine (keys, steering axes, quit, size) and serves the engine's
// Screen: size, full screen, display modes, whether the screen may sleep.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/screen.h"

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "Barkhollow";
    int width = 1280, height = 720;  // pixels of the window's drawable area
    bool fullscreen = false;
    bool vsync = true;
};

class Window : public ScreenBackend {
  public:
    // Opens the window and makes its GL context current; throws std::runtime_error when there
    // is no display or no suitable OpenGL.
    Window(Engine& engine, const WindowOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: input goes to the engine's Input for the next frame, a
    // close asks the engine to quit, size changes reach the Screen.
    void pump_events();
    // Shows the frame just drawn (waits for the display's refresh when vsync is on).
    void swap();

    int drawable_width() const;   // pixels
    int drawable_height() const;  // pixels
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
    std::string gl_description() const;

    // ---- ScreenBackend ----------------------------------------------------------------------
    void apply_mode(int width, int height, bool fullscreen) override;
    std::vector<Resolution> resolutions() const override;
    void allow_sleep(bool allowed) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
