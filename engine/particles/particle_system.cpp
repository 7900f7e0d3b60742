// The emitter component: presets under written fields, the step on the game's clock, and the
// particles handed to the renderer in world space.
#include "engine/particles/particle_system.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

// Puts a particle simulation on a scene object and exposes its settings as properties. Setters
// write straight into the simulation's settings and mark the field as written, which set_preset
// consults so that preset and fields can arrive in any order. awake seeds the generator and
// registers for rendering, start checks the settings and may begin playing, late_update steps at
// the object's pose, and collect hands out world positions. The registration in awake is paired
// with the removal in on_destroy.
void ParticleSystem::bind(ClassBinder<ParticleSystem>& b) {
    b.checked_property("preset", &ParticleSystem::preset, &ParticleSystem::set_preset)
        .field("play_on_start", &ParticleSystem::play_on_start)
        .field("seed", &ParticleSystem::seed)
        .checked_property("bursts", &ParticleSystem::get_bursts, &ParticleSystem::set_bursts)
        .property("count", &ParticleSystem::count)
        .property("playing", &ParticleSystem::playing)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Clear", &ParticleSystem::Clear)
        .check(&ParticleSystem::check_fields);
#define BH_PARTICLE_BIND(type, name) \
    b.property(#name, &ParticleSystem::get_##name, &ParticleSystem::set_##name);
    BH_PARTICLE_FIELDS(BH_PARTICLE_BIND)
#undef BH_PARTICLE_BIND
}

// An unknown name returns before anything changes. An empty name leaves `base` at the plain
// defaults, which resets every unwritten field. With rate written as 5, "smoke" keeps 5 but brings
// its lifetime of 3.
bool ParticleSystem::set_preset(std::string name, std::string& error) {
    ParticleSettings base;
    if (!name.empty()) {
        std::optional<ParticleSettings> p = particle_preset(name);
        if (!p) {
            error = "no particle preset \"" + name + "\" (";
            for (const std::string& n : particle_preset_names())
                error += (n == particle_preset_names().front() ? "" : ", ") + n;
            error += ")";
            return false;
        }
        base = *p;
    }
    ParticleSettings& s = sim_.settings;
#define BH_PARTICLE_TAKE(type, name) \
    if (!written_.test(f_##name)) s.name = base.name;
    BH_PARTICLE_FIELDS(BH_PARTICLE_TAKE)
#undef BH_PARTICLE_TAKE
    if (!written_.test(f_bursts)) s.bursts = base.bursts;
    preset_ = std::move(name);
    return true;
}

std::vector<std::string> ParticleSystem::get_bursts() const {
    std::vector<std::string> out;
    for (const ParticleBurst& b : sim_.settings.bursts)
        out.push_back(particle_burst_text(b));
    return out;
}

// Parses into a local list first, so one bad entry leaves the old bursts in place. An empty list
// still counts as written and keeps a later preset's bursts out.
bool ParticleSystem::set_bursts(std::vector<std::string> texts, std::string& error) {
    std::vector<ParticleBurst> bursts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ParticleBurst b;
        if (!parse_particle_burst(texts[i], b, error)) {
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
        bursts.push_back(b);
    }
    sim_.settings.bursts = std::move(bursts);
    written_.set(f_bursts);
    return true;
}

bool ParticleSystem::check_fields(std::string& field, std::string& error) const {
    if (std::optional<ParticleSettings::Problem> p = sim_.settings.problem()) {
        field = p->field;
        error = p->reason;
        return false;
    }
    return true;
}

EmitterPose ParticleSystem::pose() const {
    return {object().position(), object().rotation()};
}

void ParticleSystem::awake() {
    if (!world().has_engine()) return;
    // Going through uint32_t prevents sign extension: seed -1 becomes 4294967295. Seed 0 takes a
    // draw from the shared generator, so the order of awakening affects the result.
    sim_.reseed(seed != 0 ? uint64_t(uint32_t(seed)) : services().random().next_u64());
    services().render_registry().add(this);
}

void ParticleSystem::start() {
    // Set even when the settings are refused, so a later on_enable can play once they have been
    // corrected.
    started_ = true;
    if (std::optional<ParticleSettings::Problem> p = sim_.settings.problem()) {
        world().log(object().path() + ": ParticleSystem: " + p->field + " " + p->reason +
                    "; it emits nothing");
        return;
    }
    if (play_on_start) sim_.play();
}

void ParticleSystem::on_enable() {
    // Shown again after start: begins anew, as at the start.
    if (started_ && play_on_start && !sim_.settings.problem()) sim_.play();
}

// Clears the living particles too, so none reappear in mid-flight when the object is enabled
// again.
void ParticleSystem::on_disable() {
    sim_.stop(true);
}

void ParticleSystem::late_update() {
    if (!world().has_engine()) return;
    // Runs after Stop as well, letting the remaining particles live out their lives.
    sim_.step(services().time().delta(), pose());
}

void ParticleSystem::on_destroy() {
    if (world().has_engine()) services().render_registry().remove(this);
}

std::size_t ParticleSystem::collect(std::vector<ParticleInstance>& out) const {
    const std::vector<Particle>& ps = sim_.particles();
    const bool local = !sim_.settings.world_space;
    // Local particles are placed by the pose at collection time: a particle at (0, 1, 0) under an
    // unrotated emitter at (5, 0, 0) is drawn at (5, 1, 0).
    const EmitterPose e = local ? pose() : EmitterPose{};
    for (const Particle& p : ps)
        out.push_back({local ? e.position + e.rotation * p.position : p.position, sim_.size_of(p),
                       sim_.color_of(p)});
    return ps.size();
}

}  // namespace engine
