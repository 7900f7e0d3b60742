// Screen requests passed on to the window, when there is one.
#include "engine/render/screen.h"

namespace engine {

void Screen::set_resolution(int width, int height, bool fullscreen) {
    if (width < 1 || height < 1) return;
    if (backend_) {
        backend_->apply_mode(width, height, fullscreen);
        return;  // the window reports what it got through resized()
    }
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
}

std::vector<Resolution> Screen::resolutions() const {
    if (backend_) {
        std::vector<Resolution> modes = backend_->resolutions();
        if (!modes.empty()) return modes;
    }
    return {current_resolution()};
}

void Screen::set_sleep_timeout(int timeout) {
    sleep_timeout_ = timeout;
    if (backend_) backend_->allow_sleep(timeout != kNeverSleep);
}

void Screen::attach(ScreenBackend* backend) {
    backend_ = backend;
    if (backend_) backend_->allow_sleep(sleep_timeout_ != kNeverSleep);
}

void Screen::resized(int width, int height, bool fullscreen) {
    if (width > 0) width_ = width;
    if (height > 0) height_ = height;
    fullscreen_ = fullscreen;
}

}  // namespace engine
