// The particles' step: age and move, retire the dead, then emit by rate and bursts.
#include "engine/particles/particle_simulation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

void ParticleSimulation::play() {
    emitting_ = true;
    fresh_cycle_ = true;
    cycle_time_ = 0.0;
    owed_ = 0.0;
    emitted_ = 0;
}

void ParticleSimulation::stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

Color ParticleSimulation::color_of(const Particle& p) const {
    Color c = settings.color_at(p.age / p.life);
    return {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
}

int ParticleSimulation::bursts_between(double from, double to, bool include_start) const {
    int n = 0;
    for (const ParticleBurst& b : settings.bursts) {
        const double t = b.time;
        if ((t > from || (include_start && t == from)) && t <= to) n += b.count;
    }
    return n;
}

void ParticleSimulation::step(float seconds, const EmitterPose& emitter) {
    const float dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    const ParticleSettings& s = settings;

    // Gravity pulls down in the world; in the emitter's frame, down as the emitter sees it.
    glm::vec3 g{0.0f, -s.gravity, 0.0f};
    if (!s.world_space) g = glm::inverse(emitter.rotation) * g;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_ || dt <= 0.0f) {
        if (emitting_ && fresh_cycle_) {  // a burst at 0 shows even on a paused first frame
            fresh_cycle_ = false;
            emit(bursts_between(0.0, 0.0, true), emitter);
        }
        return;
    }

    const double duration = s.duration;
    double from = cycle_time_, to = cycle_time_ + dt;
    int due = 0;
    bool include_start = fresh_cycle_;
    fresh_cycle_ = false;
    // A long step may cross several cycle ends: each wrap owes that cycle's bursts.
    while (to >= duration) {
        due += bursts_between(from, duration, include_start);
        if (!s.looping) {
            // The last cycle's remaining rate, then silence.
            owed_ += s.rate * (duration - from);
            emitting_ = false;
            to = duration;
            break;
        }
        owed_ += s.rate * (duration - from);
        to -= duration;
        from = 0.0;
        include_start = true;
    }
    if (emitting_) {
        due += bursts_between(from, to, include_start);
        owed_ += s.rate * (to - from);
    }
    cycle_time_ = to;
    const double whole = std::floor(owed_);
    owed_ -= whole;
    due += int(std::min(whole, double(s.max_particles) + 1.0));
    emit(due, emitter);
}

void ParticleSimulation::emit(int n, const EmitterPose& emitter) {
    const ParticleSettings& s = settings;
    n = std::min(n, s.max_particles - int(particles_.size()));
    if (n <= 0) return;
    const float cos_spread = std::cos(glm::radians(s.spread));
    for (int i = 0; i < n; ++i) {
        Particle p;
        // A direction in the cone about +Y, evenly over its cap.
        const float cos_t = random_.range(cos_spread, 1.0f);
        const float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
        const float phi = random_.range(0.0f, glm::two_pi<float>());
        glm::vec3 dir{sin_t * std::cos(phi), cos_t, sin_t * std::sin(phi)};
        const float speed = s.speed * (1.0f - s.speed_variation * random_.value());
        glm::vec3 offset{0.0f};
        if (s.emit_radius > 0) {
            // A point evenly within the ball: a direction and the cube root of the radius.
            const float z = random_.range(-1.0f, 1.0f);
            const float a = random_.range(0.0f, glm::two_pi<float>());
            const float r = s.emit_radius * std::cbrt(random_.value());
            const float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
            offset = r * glm::vec3{rxy * std::cos(a), z, rxy * std::sin(a)};
        }
        p.life = s.lifetime * (1.0f - s.lifetime_variation * random_.value());
        if (!(p.life > 0)) p.life = s.lifetime;
        if (!s.palette.empty())
            p.tint = s.palette[std::size_t(random_.range(0, int(s.palette.size()) - 1))];
        if (s.world_space) {
            p.position = emitter.position + emitter.rotation * offset;
            p.velocity = emitter.rotation * dir * speed;
        } else {
            p.position = offset;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
    emitted_ += uint64_t(n);
}

}  // namespace engine
