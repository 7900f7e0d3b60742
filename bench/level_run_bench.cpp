// The first house and the garden played start to end headless, as the whole-level tests play
// them: how many seconds of game time pass per second of wall time (goal >= 500x).
#include "bench/run_bench.h"
#include "garden_player.h"
#include "house_player.h"

namespace {

void BM_HouseCompleteRun(benchmark::State& state) {
    bench::complete_run<play::HousePlayer>(state);
}
BENCHMARK(BM_HouseCompleteRun)->Unit(benchmark::kMillisecond);

void BM_GardenCompleteRun(benchmark::State& state) {
    bench::complete_run<play::GardenPlayer>(state);
}
BENCHMARK(BM_GardenCompleteRun)->Unit(benchmark::kMillisecond);

}  // namespace
