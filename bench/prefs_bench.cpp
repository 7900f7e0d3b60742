// Profile store speed: a read (goal <= 100 ns), 1000 individually committed writes on a real file
// (goal <= 30 ms) and first_start on a fresh disk-backed profile (goal <= 10 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"
#include "temp_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::Prefs;

using TempDir = testkit::TempDir;

void BM_PrefsRead(benchmark::State& state) {
    engine::Log::set_echo(false);
    TempDir tmp;
    Prefs prefs(tmp.file("profile.db"));
    game::profile::first_start(prefs);
    prefs.set_int(game::profile::kCoins, 1234);
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.get_int(game::profile::kCoins));
    }
}
BENCHMARK(BM_PrefsRead);

// The menu and level end write a handful of keys at a time, each committed on its own.
void BM_PrefsThousandCommittedWrites(benchmark::State& state) {
    engine::Log::set_echo(false);
    TempDir tmp;
    Prefs prefs(tmp.file("profile.db"));
    game::profile::first_start(prefs);
    std::vector<std::string> keys;
    for (int n = 1; n <= 19; ++n)
        keys.push_back(game::profile::level_key(n));
    keys.emplace_back(game::profile::kCoins);
    int32_t value = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            prefs.set_int(keys[i % keys.size()], ++value);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsThousandCommittedWrites)->Unit(benchmark::kMillisecond);

void BM_PrefsFirstStartFreshDisk(benchmark::State& state) {
    engine::Log::set_echo(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto tmp = std::make_unique<TempDir>();
        auto prefs = std::make_unique<Prefs>(tmp->file("profile.db"));
        state.ResumeTiming();
        game::profile::first_start(*prefs);
        state.PauseTiming();
        prefs.reset();
        tmp.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefsFirstStartFreshDisk)->Unit(benchmark::kMillisecond);

// Not a goal of its own, but the menu pays it once per start.
void BM_PrefsOpenFullProfile(benchmark::State& state) {
    engine::Log::set_echo(false);
    TempDir tmp;
    const fs::path path = tmp.file("profile.db");
    game::profile::first_start(*std::make_unique<Prefs>(path));
    for (auto _ : state) {
        Prefs prefs(path);
        benchmark::DoNotOptimize(prefs.get_int(game::profile::kCoins));
    }
}
BENCHMARK(BM_PrefsOpenFullProfile)->Unit(benchmark::kMillisecond);

}  // namespace
