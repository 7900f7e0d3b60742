// Life curves, the settings' check, the presets and the burst texts.
#include "engine/particles/particle_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

// Turns a particle's normalised age into size and colour, tells whether settings can run, supplies
// ready-made settings by name, and converts bursts to and from text. The builders begin with a
// default-constructed ParticleSettings and write over some fields, so whatever they leave out
// follows the header's defaults. One table ties names to builders and feeds both the name list and
// the lookup, which keeps the two in agreement.
float ParticleSettings::size_at(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return size_start + (size_end - size_start) * t;
}

// Alpha runs through the same line as the other channels: from 0.6 to 0, t = 0.5 gives 0.3. The
// clamp holds the end colours when t falls outside 0 to 1.
Color ParticleSettings::color_at(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const Color &a = color_start, &b = color_end;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Returns the first failure in field order, so one call names one field even when several are
// wrong. Tests read !(x >= 0) rather than x < 0 because comparisons with NaN are false, which
// makes NaN fail; infinity would pass, hence finite().
std::optional<ParticleSettings::Problem> ParticleSettings::problem() const {
    auto bad = [](const char* field, const char* reason) {
        return std::optional<Problem>(Problem{field, reason});
    };
    auto finite = [](float v) { return std::isfinite(v); };
    if (!(rate >= 0) || !finite(rate)) return bad("rate", "must be 0 or more");
    // Zero must be refused: a looping simulation subtracts duration at each wrap and would never
    // get past the cycle's end.
    if (!(duration > 0) || !finite(duration)) return bad("duration", "must be above 0");
    if (max_particles < 0) return bad("max_particles", "must be 0 or more");
    if (!(emit_radius >= 0) || !finite(emit_radius)) return bad("emit_radius", "must be 0 or more");
    if (!(lifetime > 0) || !finite(lifetime)) return bad("lifetime", "must be above 0");
    if (!(lifetime_variation >= 0 && lifetime_variation <= 1))
        return bad("lifetime_variation", "must be 0 to 1");
    if (!finite(speed)) return bad("speed", "must be a number");
    if (!(speed_variation >= 0 && speed_variation <= 1))
        return bad("speed_variation", "must be 0 to 1");
    if (!(spread >= 0 && spread <= 180)) return bad("spread", "must be 0 to 180 degrees");
    if (!finite(gravity)) return bad("gravity", "must be a number");
    if (!(size_start >= 0) || !finite(size_start)) return bad("size_start", "must be 0 or more");
    if (!(size_end >= 0) || !finite(size_end)) return bad("size_end", "must be 0 or more");
    // A time beyond duration passes, but such a burst does not fire, since the spans step() asks
    // about end at duration at the latest.
    for (const ParticleBurst& b : bursts)
        if (!(b.time >= 0) || !finite(b.time) || b.count < 0)
            return bad("bursts", "a burst needs a count and a time of 0 or more");
    return std::nullopt;
}

namespace {

// With rate 0 the 40 particles at time 0 are the only source, and the emitter falls silent after
// its one cycle. Lives run from 0.8 × 0.7 = 0.56 to 0.8 seconds; a spread of 180 covers the whole
// sphere.
ParticleSettings make_burst() {
    ParticleSettings s;
    s.rate = 0;
    s.bursts = {{0.0f, 40}};
    s.looping = false;
    s.duration = 1.0f;
    s.lifetime = 0.8f;
    s.lifetime_variation = 0.3f;
    s.speed = 4.0f;
    s.speed_variation = 0.5f;
    s.spread = 180;
    s.gravity = 6;
    s.size_start = 0.16f;
    s.size_end = 0.04f;
    s.color_start = {1.0f, 0.85f, 0.4f, 1};
    s.color_end = {0.9f, 0.3f, 0.1f, 0};
    return s;
}

ParticleSettings make_spray() {
    ParticleSettings s;
    s.rate = 60;
    s.lifetime = 1.2f;
    s.lifetime_variation = 0.2f;
    s.speed = 4.0f;
    s.speed_variation = 0.15f;
    s.spread = 12;
    s.gravity = 9.81f;
    s.size_start = 0.08f;
    s.size_end = 0.14f;
    s.color_start = {0.65f, 0.85f, 1.0f, 0.9f};
    s.color_end = {0.75f, 0.9f, 1.0f, 0};
    return s;
}

ParticleSettings make_smoke() {
    ParticleSettings s;
    s.rate = 12;
    s.duration = 2;
    s.emit_radius = 0.2f;
    s.lifetime = 3.0f;
    s.lifetime_variation = 0.3f;
    s.speed = 0.5f;
    s.speed_variation = 0.4f;
    s.spread = 20;
    // Below 0 the particles gain upward speed: 0.3 × 3 = 0.9 metres a second over a full life.
    s.gravity = -0.3f;
    s.size_start = 0.3f;
    s.size_end = 1.2f;
    s.color_start = {0.45f, 0.45f, 0.45f, 0.6f};
    s.color_end = {0.7f, 0.7f, 0.7f, 0};
    return s;
}

ParticleSettings make_flames() {
    ParticleSettings s;
    s.rate = 40;
    s.emit_radius = 0.15f;
    s.lifetime = 0.7f;
    s.lifetime_variation = 0.4f;
    s.speed = 1.2f;
    s.speed_variation = 0.3f;
    s.spread = 15;
    s.gravity = -1.5f;
    s.size_start = 0.35f;
    s.size_end = 0.05f;
    s.color_start = {1.0f, 0.8f, 0.25f, 1};
    s.color_end = {1.0f, 0.15f, 0.0f, 0};
    return s;
}

ParticleSettings make_sparkles() {
    ParticleSettings s;
    s.rate = 20;
    s.emit_radius = 0.5f;
    s.lifetime = 1.0f;
    s.lifetime_variation = 0.5f;
    s.speed = 0.4f;
    s.spread = 180;
    s.size_start = 0.1f;
    s.size_end = 0.0f;
    s.color_start = {1.0f, 1.0f, 0.75f, 1};
    s.color_end = {1.0f, 0.85f, 0.3f, 0};
    return s;
}

ParticleSettings make_confetti() {
    ParticleSettings s;
    s.rate = 0;
    s.bursts = {{0.0f, 80}};
    s.looping = false;
    s.duration = 1.0f;
    s.lifetime = 2.5f;
    s.lifetime_variation = 0.3f;
    s.speed = 5.0f;
    s.speed_variation = 0.4f;
    s.spread = 35;
    s.gravity = 4;
    s.size_start = 0.1f;
    s.size_end = 0.1f;
    // White at both ends leaves the palette's tint unchanged, because color_of multiplies the two;
    // only alpha fades.
    s.color_start = {1, 1, 1, 1};
    s.color_end = {1, 1, 1, 0};
    s.palette = {{0.95f, 0.25f, 0.3f, 1},
                 {0.25f, 0.6f, 0.95f, 1},
                 {0.3f, 0.85f, 0.35f, 1},
                 {1.0f, 0.85f, 0.2f, 1},
                 {0.75f, 0.35f, 0.9f, 1}};
    return s;
}

// Holds a builder instead of finished settings, whose filled vectors could not sit in a constexpr
// table; each lookup gets its own copy.
struct Preset {
    const char* name;
    ParticleSettings (*make)();
};
constexpr Preset kPresets[] = {{"burst", make_burst},       {"spray", make_spray},
                               {"smoke", make_smoke},       {"flames", make_flames},
                               {"sparkles", make_sparkles}, {"confetti", make_confetti}};

}  // namespace

const std::vector<std::string>& particle_preset_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Preset& p : kPresets)
            out.emplace_back(p.name);
        return out;
    }();
    return names;
}

std::optional<ParticleSettings> particle_preset(std::string_view name) {
    for (const Preset& p : kPresets)
        if (name == p.name) return p.make();
    return std::nullopt;
}

// Writes `out` only on success, so a failed parse leaves the caller's burst as it was. "30 at 0.5"
// gives count 30 and time 0.5.
bool parse_particle_burst(std::string_view text, ParticleBurst& out, std::string& error) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    };
    std::string_view count = trim(text), time;
    // The separator needs its spaces, and the text is trimmed first, so "30 at" is not split and
    // fails as a count.
    if (const std::size_t at = count.find(" at "); at != std::string_view::npos) {
        time = trim(count.substr(at + 4));
        count = trim(count.substr(0, at));
    }
    ParticleBurst b;
    const char* end = count.data() + count.size();
    // Parsing must reach the end of the text, so "30x" fails. Empty text is tested apart, as its
    // start already equals its end.
    if (count.empty() || std::from_chars(count.data(), end, b.count).ptr != end || b.count < 0) {
        error = "\"" + std::string(text) + "\": wants a count of 0 or more, then \"at SECONDS\"";
        return false;
    }
    if (!time.empty()) {
        // from_chars for floats is not in every standard library this builds with.
        char buf[64];
        char* stop = nullptr;
        // strtof needs a terminated string, which a string_view does not promise. Text over 63
        // characters is cut here and refused below, because n then differs from the full size.
        const std::size_t n = std::min(time.size(), sizeof buf - 1);
        time.copy(buf, n);
        buf[n] = '\0';
        b.time = std::strtof(buf, &stop);
        // strtof accepts "nan" and "inf", so both are ruled out here; "0.5s" fails because stop
        // falls short of the end.
        if (n != time.size() || stop != buf + n || !(b.time >= 0) || !std::isfinite(b.time)) {
            error =
                "\"" + std::string(text) + "\": the time after \"at\" must be 0 or more seconds";
            return false;
        }
    }
    out = b;
    return true;
}

std::string particle_burst_text(const ParticleBurst& b) {
    if (b.time == 0.0f) return std::to_string(b.count);
    char buf[64];
    // %g keeps six significant digits, so a time of 1.2345678 is written as 1.23457.
    std::snprintf(buf, sizeof buf, "%d at %g", b.count, double(b.time));
    return buf;
}

}  // namespace engine
