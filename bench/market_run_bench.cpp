// The supermarket played start to end headless, as the catalogue run plays it: how many seconds
// of game time pass per second of wall time (goal >= 500x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/runner/script_runner.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"
#include "game/register_types.h"
#include "market_player.h"

namespace {

void BM_MarketCompleteRun(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::register_engine_types();
    game::register_types();
    double game_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = BH_DATA_DIR;
        engine::Engine e(o);
        game::profile::first_start(e.prefs());
        e.prefs().set_int("single", 1);
        std::ostringstream out, err;
        runner::ScriptRunner r(e, out, err);
        play::MarketPlayer player(e, r, out, err);
        if (!player.play()) {
            state.SkipWithError(player.failure().c_str());
            return;
        }
        game_seconds += e.time().time();
        wall_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_s_per_wall_s"] = game_seconds / wall_seconds;
    state.counters["game_s"] = game_seconds / double(state.iterations());
}
BENCHMARK(BM_MarketCompleteRun)->Unit(benchmark::kMillisecond);

}  // namespace
