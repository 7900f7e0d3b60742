// The largest house: its load from the scene file (goal <= 50 ms, behind a loading bar), and
// its scripted run from loading to the end screen headless, quests and mischief as the
// catalogue run plays them (how many seconds of game time pass per second of wall time, goal
// >= 500x).
#include <benchmark/benchmark.h>

#include "bench/game_options.h"
#include "bench/run_bench.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "level_player.h"

namespace {

constexpr const char* kLargest = "_dum9";  // nine rooms, 23 x 12 m, a flight of stairs

void BM_LargestHouseLoad(benchmark::State& state) {
    engine::Engine e(bench::game_options());
    e.prefs().set_int("single", 1);
    for (auto _ : state) {
        if (!e.scenes().load(kLargest)) {
            state.SkipWithError("the house did not load");
            return;
        }
    }
    state.counters["objects"] = double(e.world().all_objects().size());
}
BENCHMARK(BM_LargestHouseLoad)->Unit(benchmark::kMillisecond);

void BM_LargestHouseCompleteRun(benchmark::State& state) {
    bench::complete_run<play::LevelPlayer>(state,
                                           [](play::LevelPlayer& p) { return p.play(kLargest); });
}
BENCHMARK(BM_LargestHouseCompleteRun)->Unit(benchmark::kMillisecond);

}  // namespace
