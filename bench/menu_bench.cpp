// The way into the game headless: from loading the start scene to the first frame of the
// started menu (its bar, the background build of the menu, the swap and the menu's start),
// on a fresh profile (goal <= 300 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/game_options.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_StartSceneToMenu(benchmark::State& state) {
    constexpr double kFrame = 1.0 / 60.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>(bench::game_options());
        state.ResumeTiming();
        if (!e->scenes().load("start")) {
            state.SkipWithError("the start scene did not load");
            return;
        }
        int n = 0;
        while (e->scenes().active_scene() != "menu" && n < 600) {
            e->frame(kFrame);
            ++n;
        }
        e->frame(kFrame);  // the menu's start
        frames += n + 1;
        state.PauseTiming();
        if (e->scenes().active_scene() != "menu") {
            state.SkipWithError("the menu never came");
            return;
        }
        e.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_StartSceneToMenu)->Unit(benchmark::kMillisecond);

}  // namespace
