// The pet's every-frame step in the sandbox (goal <= 5 us): gravity, the controller's move,
// speed build-up, the animator speed and the jump checks, with the stick held forward.
#include <benchmark/benchmark.h>

#include "bench/game_options.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/pet/kockaskript.h"

namespace {

void BM_PetFrameStep(benchmark::State& state) {
    engine::EngineOptions o = bench::game_options();
    engine::Engine e(o);
    e.prefs().set_int("single", 1);
    if (!e.scenes().load("sandbox")) {
        state.SkipWithError("sandbox did not load");
        return;
    }
    for (int i = 0; i < 30; ++i)
        e.frame(1.0 / 60);
    engine::Object* pet = e.world().find_with_tag("Player");
    auto* k = pet ? pet->get_component<game::kockaskript>() : nullptr;
    if (!k) {
        state.SkipWithError("no pet");
        return;
    }
    // Stick half forward: the pet walks and the build-up runs its decaying branch.
    e.input().set_axis("Vertical", 0.5f);
    e.frame(1.0 / 60);
    int n = 0;
    for (auto _ : state) {
        k->update();
        // Walk back and forth over the floor instead of off its edge.
        if (++n % 600 == 0) e.physics().teleport(*pet->parent(), {0, 0, 0});
    }
}
BENCHMARK(BM_PetFrameStep);

}  // namespace
