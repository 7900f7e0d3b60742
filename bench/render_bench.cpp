// Frame time of the window's renderer on Mesa's software renderer with two threads, 1280 × 720:
// a synthetic yard of 300 lit objects (goal <= 16 ms at quality 3) and the real levels seen
// through their own cameras (goals for dum1: <= 8 ms at quality 3, <= 12 ms at quality 5).
// Needs a display: run it under xvfb-run; without one it is skipped.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/game_options.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"

namespace {

// A window and a renderer on an engine, or why there is none.
struct Display {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::string error;

    explicit Display(engine::Engine& e) {
        try {
            window = std::make_unique<engine::Window>(
                e, engine::WindowOptions{"bench", 1280, 720, false, false});
            renderer = std::make_unique<engine::Renderer>(e);
        } catch (const std::runtime_error& err) {
            error = std::string("no display (run under xvfb-run): ") + err.what();
        }
    }
    // One frame as the window draws it, waiting for the software renderer's work.
    void frame(engine::Engine& e) {
        window->pump_events();
        e.frame(1.0 / 60);
        renderer->render(window->drawable_width(), window->drawable_height());
        window->swap();
        glFinish();  // count the software renderer's work in this frame, not the next
    }
    // Fragments shaded per pixel in one untimed frame (the count waits for the GL).
    double overdraw(engine::Engine& e) {
        renderer->count_fragments(true);
        frame(e);
        renderer->count_fragments(false);
        return double(renderer->stats().fragments) / double(renderer->stats().pixels);
    }
    void report(benchmark::State& state) const {
        const engine::RenderStats& s = renderer->stats();
        state.counters["draw_calls"] = s.draw_calls;
        state.counters["shadow_calls"] = s.shadow_draw_calls;
        state.counters["triangles"] = s.triangles;
        state.counters["occluded"] = s.occluded;
        state.SetLabel(window->gl_description());
    }
};

engine::MeshRenderer* add_shape(engine::Engine& e, const char* mesh, glm::vec3 at, glm::vec3 scale,
                                engine::Color c, bool is_static) {
    engine::Object* o = e.world().create_object(mesh);
    o->set_position(at);
    o->set_local_scale(scale);
    auto* r = o->add_component<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = c;
    r->is_static = is_static;
    return r;
}

// A yard of 270 static shapes on a 15 × 18 grid, a floor, 30 balls circling through it.
std::vector<engine::Object*> build_yard(engine::Engine& e) {
    engine::Object* cam = e.world().create_object("Camera");
    cam->add_component<engine::Camera>();
    cam->set_position({0, 9, -20});
    cam->set_euler_angles({28, 0, 0});
    engine::Object* sun = e.world().create_object("Sun");
    sun->add_component<engine::Light>();
    sun->set_euler_angles({50, 35, 0});
    add_shape(e, "plane", {0, 0, 0}, {40, 1, 40}, {0.85f, 0.9f, 0.8f, 1}, true);
    for (int i = 0; i < 270; ++i) {
        const float x = float(i % 15) * 2.0f - 14.0f, z = float(i / 15) * 2.0f - 14.0f;
        const bool box = i % 2 == 0;
        const engine::Color c{0.3f + 0.05f * float(i % 13), 0.4f + 0.04f * float(i % 7), 0.5f, 1};
        add_shape(e, box ? "box" : "sphere", {x, 0.5f, z}, glm::vec3(0.9f), c, true);
    }
    std::vector<engine::Object*> moving;
    for (int i = 0; i < 30; ++i)
        moving.push_back(&add_shape(e, i % 3 ? "sphere" : "capsule", {0, 1.5f, 0}, glm::vec3(0.8f),
                                    {0.95f, 0.6f, 0.2f, 1}, false)
                              ->object());
    return moving;
}

void BM_RenderFrame300Lit(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);  // the software renderer as a two-core machine runs it
    engine::Log::set_echo(false);
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = BH_DATA_DIR;
    o.headless = true;  // no sound device needed; the window is opened here by hand
    engine::Engine e(o);
    Display screen(e);
    if (!screen.error.empty()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    e.quality().set_level(int(state.range(0)));
    std::vector<engine::Object*> moving = build_yard(e);
    double t = 0;
    auto frame = [&] {
        t += 1.0 / 60;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            const float a = float(t) + float(i) * 0.21f, r = 4.0f + float(i % 5) * 2.0f;
            moving[i]->set_position(
                {r * std::cos(a), 1.0f + 0.5f * std::sin(a * 3.0f), r * std::sin(a)});
        }
        screen.frame(e);
    };
    for (int i = 0; i < 5; ++i)  // batches, programs and the shadow map are made here
        frame();
    for (auto _ : state)
        frame();
    screen.report(state);
}
// The goal is for quality 3; 0 (no shadows) and 5 (large soft shadow map) show the range.
BENCHMARK(BM_RenderFrame300Lit)->Arg(3)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

constexpr const char* kLevels[] = {"dum1",     "Vanoce_level",  "sandbox",   "menu",
                                   "showcase", "dum1MPZahrada", "kancelare", "market"};

// A real level (the menu, the shape showcase) through its own cameras, the pet running ahead
// (the camera and the shadow box follow it) and put back where it started every 2.5 s.
// Arguments: level, quality.
void BM_RenderLevel(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    engine::EngineOptions o = bench::game_options();
    o.headless = true;
    engine::Engine e(o);
    Display screen(e);
    if (!screen.error.empty()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    const char* level = kLevels[state.range(0)];
    e.prefs().set_int("single", 1);
    if (!e.scenes().load(level)) {
        state.SkipWithError((std::string(level) + " did not load").c_str());
        return;
    }
    e.quality().set_level(int(state.range(1)));
    engine::Object* pet = e.world().find_with_tag("Player");
    engine::Object* body = pet && pet->parent() ? pet->parent() : pet;
    const glm::vec3 start = body ? body->position() : glm::vec3(0.0f);
    for (int i = 0; i < 30; ++i)  // the pet lands; batches, programs and maps are made
        screen.frame(e);
    // The menu applies its stored quality as it starts: the level under test goes over it.
    if (std::string(level) == "menu") e.quality().set_level(int(state.range(1)));
    // Seen from where the level starts.
    const double fragments_per_pixel = screen.overdraw(e);
    e.input().set_axis("Vertical", 1.0f);
    int n = 0;
    for (auto _ : state) {
        screen.frame(e);
        if (body && ++n % 150 == 0) e.physics().teleport(*body, start);
    }
    screen.report(state);
    state.counters["fragments_per_pixel"] = fragments_per_pixel;
    state.SetLabel(level);
}
BENCHMARK(BM_RenderLevel)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 3, 5}})
    ->ArgNames({"level", "quality"})
    ->MeasureProcessCPUTime()  // CPU: the software renderer's threads as well
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
