// Screen: the size of the picture, full screen, the resolutions on offer and the sleep
// time-out, as the game sees them. The window drives it; headless it keeps 1280 × 720.
#pragma once

#include <vector>

namespace engine {

struct Resolution {
    int width = 0, height = 0;  // pixels
    int refresh_hz = 0;         // 0 unknown
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// What a window does for the screen; the engine stays free of SDL.
class ScreenBackend {
  public:
    virtual ~ScreenBackend() = default;
    virtual void apply_mode(int width, int height, bool fullscreen) = 0;
    virtual std::vector<Resolution> resolutions() const = 0;
    virtual void allow_sleep(bool allowed) = 0;
};

class Screen {
  public:
    // Sleep time-outs: the screen never dims, or it follows the system's setting.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    bool fullscreen() const { return fullscreen_; }
    void set_fullscreen(bool on) { set_resolution(width_, height_, on); }
    // Asks for a window size (or a full-screen mode); sizes below 1 are ignored.
    void set_resolution(int width, int height, bool fullscreen);
    // The display's modes, largest first; headless only the current size.
    std::vector<Resolution> resolutions() const;
    Resolution current_resolution() const { return {width_, height_, 0}; }

    // kNeverSleep (the default while the game runs), kSystemSetting, or seconds (which the
    // desktop cannot honour; taken as the system setting).
    int sleep_timeout() const { return sleep_timeout_; }
    void set_sleep_timeout(int timeout);

    // ---- Driven by the window ---------------------------------------------------------------
    void attach(ScreenBackend* backend);
    void detach() { backend_ = nullptr; }
    // The drawable size changed (the user resized, the mode switched).
    void resized(int width, int height, bool fullscreen);

  private:
    ScreenBackend* backend_ = nullptr;
    int width_ = 1280, height_ = 720;
    bool fullscreen_ = false;
    int sleep_timeout_ = kNeverSleep;
};

}  // namespace engine
