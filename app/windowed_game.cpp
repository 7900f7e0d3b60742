// The frame loop: events, one engine frame of the real time that passed (capped), drawing,
// then the swap. Without vsync (as under Xvfb) it sleeps to keep about 60 frames a second.
// Each frame's time (events to swap, without that sleep) goes to the F3 readout and the
// --frame-stats file.
#include "app/windowed_game.h"

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/frame_stats.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/font_library.h"
#include "engine/ui/gl/ui_gl_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/profile/level_start.h"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kFramePeriod = 1.0 / 60.0;  // seconds; the pace when the swap does not wait
constexpr double kMaxFrame = 0.1;            // seconds; a longer stall counts as this long
}  // namespace

int run_windowed(engine::Engine& engine, const WindowedOptions& options) {
    engine::FrameStats frame_stats;
    std::string stats_error;
    if (!options.frame_stats.empty() && !frame_stats.write_to(options.frame_stats, &stats_error)) {
        std::cerr << "barkhollow: cannot write the frame stats file " << options.frame_stats
                  << ": " << stats_error << "\n";
        return 1;
    }
    bool readout = false;
    engine::UiDrawList ui_frame;  // the interface's frame with the readout over it
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    try {
        window = std::make_unique<engine::Window>(
            engine, engine::WindowOptions{"Barkhollow", options.width, options.height,
                                          options.fullscreen, true});
        renderer = std::make_unique<engine::Renderer>(engine);
    } catch (const std::runtime_error& e) {
        std::cerr << "barkhollow: " << e.what() << "\n";
        return 1;
    }
    // The interface draws over the 3D picture; without it the game still runs, only bare.
    engine::UiGlRenderer ui_renderer(engine.fonts());
    if (!ui_renderer.init())
        engine::Log::write("window: the interface cannot draw in this context");
    engine::Log::write("window: " + std::to_string(window->drawable_width()) + "x" +
                       std::to_string(window->drawable_height()) + ", " + window->gl_description());

    const std::string scene = options.scene.empty() ? engine.scenes().start_scene() : options.scene;
    std::string error;
    if (!engine.scenes().has_scene(scene)) {
        std::cerr << "barkhollow: no scene called \"" << scene << "\" in the catalogue\n";
        return 2;
    }
    // Without the menu the window is the level button: a level plays as a single-player one.
    game::prepare_level_start(engine.prefs(), scene);
    if (!engine.scenes().load(scene, &error)) {
        std::cerr << "barkhollow: " << error << "\n";
        return 2;
    }

    int status = 0;
    const bool fixed = options.frame_time > 0;
    double dt = fixed ? options.frame_time : kFramePeriod;
    auto last = Clock::now();
    while (!engine.quit_requested()) {
        const auto start = Clock::now();
        window->pump_events();
        if (engine.quit_requested()) break;
        const int w = window->drawable_width(), h = window->drawable_height();
        engine.ui().set_screen_size(w, h);
        engine.frame(dt);
        if (engine.input().key_down(engine::Key::F3)) readout = !readout;
        renderer->render(w, h);
        if (ui_renderer.ready() && readout) {
            ui_frame = engine.ui().draw_list();
            frame_stats.draw_readout(ui_frame, w, h);
            ui_renderer.render(ui_frame, {w, h}, {w, h});
        } else if (ui_renderer.ready()) {
            ui_renderer.render(engine.ui().draw_list(), {w, h}, {w, h});
        }
        if (!options.screenshot.empty() && engine.time().unscaled_time() >= options.after) {
            if (!engine::write_png(options.screenshot, renderer->read_pixels(w, h))) {
                std::cerr << "barkhollow: cannot write the screenshot " << options.screenshot
                          << "\n";
                status = 1;
            }
            engine.request_quit();
        }
        window->swap();
        frame_stats.add(std::chrono::duration<double>(start.time_since_epoch()).count(),
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (fixed) continue;
        const double spent = std::chrono::duration<double>(Clock::now() - last).count();
        if (spent < kFramePeriod)
            std::this_thread::sleep_for(std::chrono::duration<double>(kFramePeriod - spent));
        const auto now = Clock::now();
        dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrame);
        last = now;
    }
    frame_stats.flush();
    return status;
}

}  // namespace app
