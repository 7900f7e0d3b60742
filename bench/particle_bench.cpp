// Particles per frame: one emitter keeping 2000 alive (rate 2000/s, 1 s lives), stepped at
// 60 frames a second (goal <= 0.1 ms a frame), and the same 2000 gathered as drawn (world
// positions, sizes, colours), what the window's pass reads each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"

namespace {

engine::ParticleSimulation full_emitter() {
    engine::ParticleSimulation sim(7);
    sim.settings = *engine::particle_preset("spray");
    sim.settings.rate = 2000;
    sim.settings.lifetime = 1.0f;
    sim.settings.lifetime_variation = 0;
    sim.settings.max_particles = 4000;
    sim.play();
    for (int i = 0; i < 120; ++i)  // two lifetimes: as many born as die each frame
        sim.step(1.0f / 60, {});
    return sim;
}

void BM_ParticleStep2000(benchmark::State& state) {
    engine::ParticleSimulation sim = full_emitter();
    for (auto _ : state) {
        sim.step(1.0f / 60, {});
        benchmark::DoNotOptimize(sim.particles().data());
    }
    state.counters["particles"] = double(sim.count());
}
BENCHMARK(BM_ParticleStep2000);

void BM_ParticleGather2000(benchmark::State& state) {
    engine::ParticleSimulation sim = full_emitter();
    std::vector<engine::ParticleInstance> out;
    out.reserve(sim.count());
    for (auto _ : state) {
        out.clear();
        for (const engine::Particle& p : sim.particles())
            out.push_back({p.position, sim.size_of(p), sim.color_of(p)});
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = double(out.size());
}
BENCHMARK(BM_ParticleGather2000);

}  // namespace
