// SDL2 window and GL context; events to the engine.
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/input/key_axes.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/sdl_ui_input.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Opens an SDL2 window with its GL context and links it to the engine in both directions.
// pump_events pushes input, quit requests and size changes into the engine, while the engine's
// screen can call the ScreenBackend methods once the constructor has attached it. Impl holds what
// the methods share: the engine, the SDL handles and the steering axes. Size changes go through
// report_size, whether an event or apply_mode caused them.
struct Window::Impl {
    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    KeyAxes axes;

    explicit Impl(Engine& e) : engine(e) {}

    // Sends drawable pixels, which can outnumber the window's own units on a high-DPI display. The
    // desktop full-screen flag contains the plain full-screen bit, so one test catches both kinds.
    void report_size() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        engine.screen().resized(w, h, full);
    }
};

Window::Window(Engine& engine, const WindowOptions& options)
    : impl_(std::make_unique<Impl>(engine)) {
    // Each failure below undoes the earlier steps by hand, since the destructor does not run for a
    // constructor that throws.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no display for a window: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl_->window) {
        // Copied first, because the clean-up calls may replace SDL's error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + why);
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    impl_->report_size();
    engine.screen().attach(this);  // applies the sleep time-out: the game keeps the screen on
}

Window::~Window() {
    // Detached first, so that the screen cannot call into a window being torn down.
    impl_->engine.screen().detach();
    SDL_EnableScreenSaver();
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pump_events() {
    Engine& e = impl_->engine;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                e.request_quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Key repeats are kept from the axes only; SdlInput and SdlUiInput below still
                // receive them.
                if (!ev.key.repeat)
                    impl_->axes.key(e.input(), SdlInput::from_keycode(ev.key.keysym.sym),
                                    ev.type == SDL_KEYDOWN);
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->report_size();
                // A key held while the focus leaves must not keep an axis pushed.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) impl_->axes.release();
                break;
            default:
                break;
        }
        SdlInput::feed(e.input(), ev);
        SdlUiInput::feed(e.ui(), ev);
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

int Window::drawable_width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawable_height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

std::string Window::gl_description() const {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + ", " + text(GL_RENDERER);
}

void Window::apply_mode(int width, int height, bool fullscreen) {
    SDL_Window* w = impl_->window;
    if (fullscreen) {
        // The display mode closest to the wish; the desktop's own when none is near.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got;
        const int display = SDL_GetWindowDisplayIndex(w);
        // The unknown format and zero refresh rate leave both to SDL. It looks for a mode at least
        // as large as the wish and returns null when all are smaller.
        if (SDL_GetClosestDisplayMode(display, &want, &got)) {
            SDL_SetWindowDisplayMode(w, &got);
            SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
        } else {
            SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else {
        // Full screen is left first, so that the size applies to the ordinary window.
        SDL_SetWindowFullscreen(w, 0);
        SDL_SetWindowSize(w, width, height);
    }
    // Reported at once instead of waiting for the size event in the next pump_events.
    impl_->report_size();
}

std::vector<Resolution> Window::resolutions() const {
    std::vector<Resolution> out;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        const Resolution r{m.w, m.h, m.refresh_rate};
        // SDL lists modes that differ in pixel format alone, which Resolution does not carry, so
        // equal neighbours collapse into one. A failed count is negative and leaves the list
        // empty.
        if (out.empty() || !(out.back() == r)) out.push_back(r);
    }
    return out;
}

void Window::allow_sleep(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace engine
