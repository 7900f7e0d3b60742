// The offices played start to end headless by their scripted player, as the catalogue run
// plays them: how many seconds of game time pass per second of wall time (goal >= 500x).
#include "bench/run_bench.h"
#include "office_player.h"

namespace {

void BM_OfficeCompleteRun(benchmark::State& state) {
    bench::complete_run<play::OfficePlayer>(state);
}
BENCHMARK(BM_OfficeCompleteRun)->Unit(benchmark::kMillisecond);

}  // namespace
