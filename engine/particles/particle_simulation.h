// ParticleSimulation: one emitter's particles stepped in plain arithmetic with its own seeded
// generator, so a run repeats exactly and the window draws what a headless run computes.
// No engine objects and no GL: the component feeds it the emitter's pose each step.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "engine/particles/particle_settings.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};       // world, or the emitter's frame when not world_space
    glm::vec3 velocity{0.0f};       // the same frame
    float age = 0.0f, life = 1.0f;  // seconds
    Color tint{1, 1, 1, 1};         // the palette's pick (white without one)
};

// Where the emitter is this step (its world position and rotation).
struct EmitterPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class ParticleSimulation {
  public:
    explicit ParticleSimulation(uint64_t seed = 1) : random_(seed) {}

    ParticleSettings settings;

    void reseed(uint64_t seed) { random_.seed_with(seed); }
    // Starts a cycle from its beginning (bursts at 0 fire on the next step).
    void play();
    // Emits no more; the particles alive live out their lives unless `clear`.
    void stop(bool clear = false);
    bool emitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool alive() const { return emitting_ || !particles_.empty(); }

    // Ages and moves the particles by `seconds`, removes those past their life, then emits
    // what the rate and bursts owe for the step, at the emitter's pose.
    void step(float seconds, const EmitterPose& emitter);

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t count() const { return particles_.size(); }
    // Seconds into the current cycle.
    double cycle_time() const { return cycle_time_; }
    // Every particle emitted since the last play (dropped ones not counted).
    uint64_t emitted() const { return emitted_; }

    // A particle's size and colour now (its tint included).
    float size_of(const Particle& p) const { return settings.size_at(p.age / p.life); }
    Color color_of(const Particle& p) const;

  private:
    void emit(int n, const EmitterPose& emitter);
    // Bursts due in the cycle's span (from, to], with wrap-around handled by the caller.
    int bursts_between(double from, double to, bool include_start) const;

    Random random_;
    std::vector<Particle> particles_;
    double cycle_time_ = 0.0;
    double owed_ = 0.0;  // fractions of a particle the rate still owes
    bool emitting_ = false;
    bool fresh_cycle_ = false;  // the next step starts a cycle: bursts at 0 are due
    uint64_t emitted_ = 0;
};

}  // namespace engine
