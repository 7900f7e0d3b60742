// Sound costs that every engine start could pay: the built-in clips made at the first engine of
// a process, each music track, and a headless engine's construction (several run in one process
// in tests).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_synth.h"
#include "engine/audio/music_tracks.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace {

// What the first engine of a process synthesises before it can start.
void BM_BuiltinClips(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<engine::AudioClip> clips = engine::AudioSynth::builtin();
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_BuiltinClips)->Unit(benchmark::kMillisecond);

// One of the six tunes, made when a sound device first plays it (never headless).
void BM_MusicTrack(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClip c = engine::MusicTracks::make(int(state.range(0)));
        benchmark::DoNotOptimize(c.samples.data());
    }
}
BENCHMARK(BM_MusicTrack)
    ->DenseRange(0, engine::MusicTracks::kCount - 1)
    ->Unit(benchmark::kMillisecond);

// A headless engine on the game's data with an in-memory profile, built and torn down.
void BM_EngineConstruction(benchmark::State& state) {
    engine::Log::set_echo(false);
    for (auto _ : state) {
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = BH_DATA_DIR;
        engine::Engine e(o);
        benchmark::DoNotOptimize(&e);
    }
}
BENCHMARK(BM_EngineConstruction)->Unit(benchmark::kMillisecond);

}  // namespace
