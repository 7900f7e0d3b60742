// The window's way to its first frame, as the game opens it: the engine, the window, the 3D
// renderer (its first shader program), the interface's renderer, the scene's load and one frame
// drawn and swapped (goal <= 300 ms from the process start; this leaves out the process's own
// start). Counters split the time by stage. Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/game_options.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/gl/ui_gl_renderer.h"
#include "engine/ui/ui_system.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point& t) {
    const auto now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - t).count();
    t = now;
    return ms;
}

constexpr const char* kScenes[] = {"start", "dum1"};

void BM_WindowToFirstFrame(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    const char* scene = kScenes[state.range(0)];
    // Engine, window, renderers, load, frame, and the frame's parts (the game's frame, 3D,
    // interface, the swap): summed over iterations. Each part waits for the GL.
    double stage[9] = {};
    for (auto _ : state) {
        auto t = Clock::now();
        engine::EngineOptions o = bench::game_options();
        o.headless = true;  // no sound device needed; the window is opened here by hand
        auto e = std::make_unique<engine::Engine>(o);
        stage[0] += ms_since(t);
        std::unique_ptr<engine::Window> window;
        try {
            window = std::make_unique<engine::Window>(
                *e, engine::WindowOptions{"bench", 1280, 720, false, false});
        } catch (const std::runtime_error& err) {
            state.SkipWithError((std::string("no display (run under xvfb-run): ") + err.what()).c_str());
            return;
        }
        stage[1] += ms_since(t);
        auto renderer = std::make_unique<engine::Renderer>(*e);
        engine::UiGlRenderer ui(e->fonts());
        ui.init();
        stage[2] += ms_since(t);
        e->prefs().set_int("single", 1);
        if (!e->scenes().load(scene)) {
            state.SkipWithError((std::string(scene) + " did not load").c_str());
            return;
        }
        stage[3] += ms_since(t);
        const int w = window->drawable_width(), h = window->drawable_height();
        e->ui().set_screen_size(w, h);
        window->pump_events();
        const auto frame_start = t;
        e->frame(1.0 / 60);
        stage[5] += ms_since(t);
        renderer->render(w, h);
        glFinish();
        stage[6] += ms_since(t);
        ui.render(e->ui().draw_list(), {w, h}, {w, h});
        glFinish();
        stage[7] += ms_since(t);
        window->swap();
        glFinish();
        stage[8] += ms_since(t);
        stage[4] += std::chrono::duration<double, std::milli>(t - frame_start).count();
    }
    const char* names[] = {"engine_ms",     "window_ms",   "programs_ms",
                           "load_ms",       "frame_ms",    "frame_game_ms",
                           "frame_3d_ms",   "frame_ui_ms", "frame_swap_ms"};
    for (int i = 0; i < 9; ++i)
        state.counters[names[i]] = stage[i] / double(state.iterations());
    state.SetLabel(scene);
}
BENCHMARK(BM_WindowToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("scene")
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
