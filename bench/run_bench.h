// A level played headless by its scripted player as the catalogue run plays it, timed from a
// fresh engine with a first-start profile to the end screen: how many seconds of game time pass
// per second of wall time (goal >= 500x).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/runner/script_runner.h"
#include "bench/game_options.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"

namespace bench {

// What one run stands on: the engine, a first start's profile in single-player, the runner.
class LevelRun {
  public:
    explicit LevelRun(const engine::EngineOptions& options)
        : engine_(options), runner_(engine_, out_, err_) {
        game::profile::first_start(engine_.prefs());
        engine_.prefs().set_int("single", 1);
    }
    engine::Engine& engine() { return engine_; }
    runner::ScriptRunner& runner() { return runner_; }
    std::ostringstream& out() { return out_; }
    std::ostringstream& err() { return err_; }

  private:
    std::ostringstream out_, err_;
    engine::Engine engine_;
    runner::ScriptRunner runner_;
};

// `play(player)` plays the level; the player is made as every scripted player is.
template <class Player, class Play>
void complete_run(benchmark::State& state, Play play) {
    const engine::EngineOptions options = game_options();
    double game_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LevelRun run(options);
        Player player(run.engine(), run.runner(), run.out(), run.err());
        if (!play(player)) {
            state.SkipWithError(player.failure().c_str());
            return;
        }
        game_seconds += run.engine().time().time();
        wall_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_s_per_wall_s"] = game_seconds / wall_seconds;
    state.counters["game_s"] = game_seconds / double(state.iterations());
}

template <class Player>
void complete_run(benchmark::State& state) {
    complete_run<Player>(state, [](Player& p) { return p.play(); });
}

}  // namespace bench
