// The pet's camera keeping out of walls in the first house: its casts each frame, in the open
// and with a wall and the dining table behind the pet (the sight search then runs too); goal
// well under 0.1 ms of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "bench/game_options.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera_collision.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_CameraPullIn(benchmark::State& state) {
    engine::EngineOptions o = bench::game_options();
    engine::Engine e(o);
    e.prefs().set_int("single", 1);
    engine::Object* pet = e.scenes().load("dum1") ? e.world().find_with_tag("Player") : nullptr;
    engine::Object* cam = pet ? pet->parent()->find_child("Cameras/NormalCamera") : nullptr;
    auto* follow = cam ? cam->get_component<engine::CameraCollision>() : nullptr;
    if (!follow) {
        state.SkipWithError("no pet camera in dum1");
        return;
    }
    // 0: the middle of the hall; 1: back to the outer wall; 2: the dining table behind.
    const glm::vec3 spots[] = {{4, 0, -3}, {6.5f, 0, -5.5f}, {5.8f, 0, 1.8f}};
    const float headings[] = {0, 0, 180};
    const auto k = std::size_t(state.range(0));
    e.physics().teleport(*pet->parent(), spots[k]);
    pet->parent()->set_rotation(engine::quat_from_euler({0, headings[k], 0}));
    for (int i = 0; i < 30; ++i)
        e.frame(1.0 / 60);
    for (auto _ : state)
        follow->late_update();
    state.counters["distance"] = follow->distance;
}
BENCHMARK(BM_CameraPullIn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
