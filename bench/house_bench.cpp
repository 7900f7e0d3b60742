// The house level: building it from its file (goal <= 50 ms, behind a loading bar), and a
// whole frame of it with the pet running and the mice walking (goal <= 2 ms of the 16.7).
#include <benchmark/benchmark.h>

#include "bench/game_options.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"

namespace {

engine::EngineOptions options() {
    return bench::game_options();
}

void BM_HouseLoad(benchmark::State& state) {
    engine::Engine e(options());
    e.prefs().set_int("single", 1);
    for (auto _ : state) {
        if (!e.scenes().load(state.range(0) ? "Vanoce_level" : "dum1")) {
            state.SkipWithError("the level did not load");
            return;
        }
    }
}
BENCHMARK(BM_HouseLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HouseFrame(benchmark::State& state) {
    engine::Engine e(options());
    e.prefs().set_int("single", 1);
    if (!e.scenes().load("dum1")) {
        state.SkipWithError("dum1 did not load");
        return;
    }
    engine::Object* pet = e.world().find_with_tag("Player");
    if (!pet || !pet->parent()) {
        state.SkipWithError("no pet");
        return;
    }
    for (int i = 0; i < 30; ++i)
        e.frame(1.0 / 60);
    e.input().set_axis("Vertical", 1.0f);
    int n = 0;
    for (auto _ : state) {
        e.frame(1.0 / 60);
        // Run from the hall into the kitchen, again and again.
        if (++n % 150 == 0) e.physics().teleport(*pet->parent(), {4, 0, -4});
    }
}
BENCHMARK(BM_HouseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
