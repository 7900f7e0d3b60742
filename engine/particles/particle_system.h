// ParticleSystem: a particle emitter on a scene object (bursts, sprays, smoke, flames,
// sparkles, confetti). It simulates in late_update on the game's clock, the same with or
// without a window; the window's renderer draws what it holds as soft round billboards.
// Scenes name a preset and override any field of it, in any order.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/particles/particle_simulation.h"

namespace engine {

// One particle as drawn: world position, size across (metres) and colour.
struct ParticleInstance {
    glm::vec3 position{0.0f};
    float size = 0.0f;
    Color color;
};

// The settings a scene may write, each remembered once written so a preset set later (scene
// fields arrive in any order) leaves it alone.
// clang-format off
#define BH_PARTICLE_FIELDS(X)                                                              \
    X(float, rate) X(float, duration) X(bool, looping) X(int, max_particles)              \
    X(float, emit_radius) X(float, lifetime) X(float, lifetime_variation) X(float, speed)  \
    X(float, speed_variation) X(float, spread) X(float, gravity) X(bool, world_space)     \
    X(float, size_start) X(float, size_end) X(Color, color_start) X(Color, color_end)     \
    X(std::vector<Color>, palette)
// clang-format on

class ParticleSystem : public Component {
  public:
    bool play_on_start = true;
    // 0: one draw from the engine's generator at awake (runs repeat under the game's seed);
    // else this seed, the same in every run.
    int seed = 0;

    ParticleSimulation& simulation() { return sim_; }
    const ParticleSimulation& simulation() const { return sim_; }
    ParticleSettings& settings() { return sim_.settings; }
    const ParticleSettings& settings() const { return sim_.settings; }

    // The preset the fields start from ("" none: the plain defaults). Fields written before
    // or after keep their values. False for an unknown name.
    std::string preset() const { return preset_; }
    bool set_preset(std::string name, std::string& error);

    void Play() { sim_.play(); }
    void Stop() { sim_.stop(); }
    void Clear() { sim_.stop(true); }
    bool playing() const { return sim_.emitting(); }
    int count() const { return int(sim_.count()); }

    // Appends the particles as drawn now (world positions); returns how many.
    std::size_t collect(std::vector<ParticleInstance>& out) const;

    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void late_update() override;
    void on_destroy() override;

    bool check_fields(std::string& field, std::string& error) const;
    static void bind(ClassBinder<ParticleSystem>& b);

    // Field accessors for the class database (scene files and the runner).
#define BH_PARTICLE_ACCESSORS(type, name)  \
    type get_##name() const {              \
        return sim_.settings.name;         \
    }                                      \
    void set_##name(type v) {              \
        sim_.settings.name = std::move(v); \
        written_.set(f_##name);            \
    }
    BH_PARTICLE_FIELDS(BH_PARTICLE_ACCESSORS)
#undef BH_PARTICLE_ACCESSORS
    std::vector<std::string> get_bursts() const;
    bool set_bursts(std::vector<std::string> texts, std::string& error);

  private:
#define BH_PARTICLE_INDEX(type, name) f_##name,
    enum Field { BH_PARTICLE_FIELDS(BH_PARTICLE_INDEX) f_bursts, kFieldCount };
#undef BH_PARTICLE_INDEX
    EmitterPose pose() const;

    ParticleSimulation sim_;
    std::string preset_;
    std::bitset<kFieldCount> written_;
    bool started_ = false;
};

}  // namespace engine
