// ParticleSettings: what a particle emitter does — how many it emits and when, how they fly,
// and how their size and colour change over their life — and the named presets (burst,
// spray, smoke, flames, sparkles, confetti) that scenes start from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace engine {

// Particles emitted at once when a cycle's clock passes `time` seconds.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    friend bool operator==(const ParticleBurst&, const ParticleBurst&) = default;
};

struct ParticleSettings {
    // ---- Emission ----------------------------------------------------------------------------
    float rate = 10.0f;  // particles per second, spread evenly over the cycle
    std::vector<ParticleBurst> bursts;
    float duration = 1.0f;     // seconds of one cycle (bursts repeat each cycle)
    bool looping = true;       // false: one cycle, then the emitter falls silent
    int max_particles = 500;   // alive at once; emission beyond it is dropped
    float emit_radius = 0.0f;  // metres: born anywhere within this ball around the emitter
    // ---- Flight -----------------------------------------------------------------------------
    float lifetime = 1.0f;            // seconds
    float lifetime_variation = 0.0f;  // 0 to 1: each lives lifetime × (1 - v .. 1)
    float speed = 2.0f;               // metres a second at birth
    float speed_variation = 0.0f;     // 0 to 1, like lifetime_variation
    float spread = 25.0f;     // degrees: half the angle of the cone about the emitter's up (+Y)
    float gravity = 0.0f;     // metres a second squared, pulling down (below 0: rising)
    bool world_space = true;  // false: they stay in the emitter's frame and move with it
    // ---- Look over the life (linear from birth to death) ------------------------------------
    float size_start = 0.2f, size_end = 0.2f;  // metres across
    Color color_start{1, 1, 1, 1};
    Color color_end{1, 1, 1, 0};  // an alpha of 0 fades them out
    // Non-empty: each particle is tinted by one of these, picked at birth (confetti).
    std::vector<Color> palette;

    // The size and colour of a particle `t` (0 at birth, 1 at death) into its life.
    float size_at(float t) const;
    Color color_at(float t) const;

    // Why the settings cannot run, naming the field; nullopt when they can.
    struct Problem {
        std::string field, reason;
    };
    std::optional<Problem> problem() const;
};

// The names of the presets, and the settings of one (nullopt for an unknown name).
const std::vector<std::string>& particle_preset_names();
std::optional<ParticleSettings> particle_preset(std::string_view name);

// Bursts as scenes write them: "30" (at the cycle's start) or "30 at 0.5"; false with the
// reason for anything else.
bool parse_particle_burst(std::string_view text, ParticleBurst& out, std::string& error);
std::string particle_burst_text(const ParticleBurst& b);

}  // namespace engine
