// The supermarket played start to end headless, as the catalogue run plays it: how many seconds
// of game time pass per second of wall time (goal >= 500x).
#include "bench/run_bench.h"
#include "market_player.h"

namespace {

void BM_MarketCompleteRun(benchmark::State& state) {
    bench::complete_run<play::MarketPlayer>(state);
}
BENCHMARK(BM_MarketCompleteRun)->Unit(benchmark::kMillisecond);

}  // namespace
