// Oscillators, noise and the recipes of the built-in sounds.
#include "engine/audio/audio_synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Computes the built-in sounds sample by sample: an oscillator or filtered noise is shaped by an
// envelope, then scaled so its peak equals the requested gain. then() and mix() join such clips
// into longer ones, and builtin() runs the recipes, with music() placing its notes through
// add_tone(). builtin_lengths() runs the same recipes with a global flag set, so chirp(), noise(),
// mix() and music() size their buffers and return early. The flag is a plain global, so no other
// thread may build clips meanwhile.
constexpr float kTwoPi = 6.28318530718f;
constexpr float kAttack = 0.004f;   // seconds: no click at the start
constexpr float kRelease = 0.008f;  // seconds: no click at the end

// While set, the builders size their clips and leave the samples silent: every length follows
// from the recipe's durations alone, never from a sample's value.
bool g_lengths_only = false;

// Triangle and saw begin a cycle at -1, not 0; the envelope's attack ramp hides that step at a
// note's start. Triangle at phase 0.25 gives 1 - 4 × 0.25 = 0.
float wave_at(AudioSynth::Wave w, float phase) {  // phase in cycles, 0 to 1
    switch (w) {
        case AudioSynth::Wave::Sine:
            return std::sin(kTwoPi * phase);
        case AudioSynth::Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case AudioSynth::Wave::Triangle:
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case AudioSynth::Wave::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

// Decay, attack and release multiply. In a 0.05 s sound the release starts at 0.042 s and has
// halved the level by 0.046 s.
float envelope(float t, float seconds, float decay) {
    float e = decay > 0 ? std::exp(-decay * t) : 1.0f;
    if (t < kAttack) e *= t / kAttack;
    if (seconds - t < kRelease) e *= std::max(0.0f, seconds - t) / kRelease;
    return e;
}

// Raises quiet sounds as well as lowering loud ones; a silent or empty buffer is left as it is,
// since its zero peak cannot be divided by.
void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : s)
            v *= peak / m;
}

// Adds a tone into `out` at `offset` seconds, without rescaling what is there.
void add_tone(std::vector<float>& out, float offset, float freq, float seconds, AudioSynth::Wave w,
              float decay, float gain) {
    const std::size_t start = std::size_t(offset * AudioSynth::kRate);
    const std::size_t n = std::size_t(seconds * AudioSynth::kRate);
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    // Must follow the resize, or the lengths-only pass would report a shorter clip.
    if (g_lengths_only) return;
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / AudioSynth::kRate;
        out[start + i] += gain * envelope(t, seconds, decay) * wave_at(w, phase);
        phase += freq / AudioSynth::kRate;
        phase -= std::floor(phase);
    }
}

float note_hz(int semitones_from_a4) {
    return 440.0f * std::pow(2.0f, semitones_from_a4 / 12.0f);
}

AudioClip music() {
    // Eight bars of a bouncy tune over a walking bass, 120 beats a minute, made to loop.
    constexpr float kEighth = 0.25f;
    // One entry an eighth, in semitones from A4, with -99 for a rest: 3 gives 440 × 2^(3/12),
    // about 523 Hz.
    static const int kMelody[32] = {3, 7, 10, 7, 12, 10, 7, 5, 3,  5, 7, 10, 7, 5, 3,  -99,
                                    0, 3, 7,  3, 8,  7,  3, 0, -2, 0, 3, 5,  3, 0, -2, -99};
    static const int kBass[8] = {-21, -14, -16, -14, -24, -17, -19, -17};
    AudioClip c;
    c.name = "music";
    c.loop_hint = true;
    for (int i = 0; i < 32; ++i)
        if (kMelody[i] > -99)
            add_tone(c.samples, i * kEighth, note_hz(kMelody[i]), kEighth * 0.9f,
                     AudioSynth::Wave::Triangle, 3.0f, 0.5f);
    for (int i = 0; i < 8; ++i)
        for (int beat = 0; beat < 2; ++beat)
            add_tone(c.samples, (i * 4 + beat * 2) * kEighth, note_hz(kBass[i]),
                     2 * kEighth * 0.95f, AudioSynth::Wave::Sine, 1.5f, 0.6f);
    // The last bass note ends at 7.975 s; padding to the full 8 s (352800 samples) keeps the loop
    // in time.
    c.samples.resize(std::size_t(32 * kEighth * AudioSynth::kRate), 0.0f);
    if (g_lengths_only) return c;
    normalise(c.samples, 0.6f);
    return c;
}

}  // namespace

AudioClip AudioSynth::chirp(std::string name, float f0, float f1, float seconds, Wave wave,
                            float decay, float gain) {
    AudioClip c;
    c.name = std::move(name);
    const std::size_t n = std::size_t(std::max(0.0f, seconds) * kRate);
    c.samples.resize(n);
    if (g_lengths_only) return c;
    // The glide is by equal ratios when both ends are positive: halfway from 560 to 240 Hz it is
    // at about 367, not 400. A zero or negative end has no such ratio, so it falls back to a
    // straight line.
    const bool geometric = f0 > 0 && f1 > 0;
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float u = seconds > 0 ? t / seconds : 0;
        const float f = geometric ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        c.samples[i] = envelope(t, seconds, decay) * wave_at(wave, phase);
        // Adding up the phase keeps the wave continuous while the frequency changes; the wrap
        // keeps it in the 0 to 1 that wave_at() expects.
        phase += f / kRate;
        phase -= std::floor(phase);
    }
    normalise(c.samples, gain);
    return c;
}

AudioClip AudioSynth::noise(std::string name, float seconds, float cutoff, float decay,
                            uint32_t seed, float gain) {
    AudioClip c;
    c.name = std::move(name);
    const std::size_t n = std::size_t(std::max(0.0f, seconds) * kRate);
    c.samples.resize(n);
    if (g_lengths_only) return c;
    // Share of the gap to the new sample that the filter closes each step; 2200 Hz gives about
    // 0.27, and a higher cutoff lets more through.
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    // Xorshift never leaves zero, so a zero seed would give a constant instead of noise.
    uint32_t x = seed ? seed : 1;
    float y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const float white = float(x) / 2147483648.0f - 1.0f;
        y += a * (white - y);
        c.samples[i] = envelope(float(i) / kRate, seconds, decay) * y;
    }
    normalise(c.samples, gain);
    return c;
}

AudioClip AudioSynth::then(AudioClip a, const AudioClip& b, float gap) {
    a.samples.resize(a.samples.size() + std::size_t(std::max(0.0f, gap) * kRate), 0.0f);
    a.samples.insert(a.samples.end(), b.samples.begin(), b.samples.end());
    return a;
}

AudioClip AudioSynth::mix(AudioClip a, const AudioClip& b, float offset) {
    const std::size_t start = std::size_t(std::max(0.0f, offset) * kRate);
    if (a.samples.size() < start + b.samples.size())
        a.samples.resize(start + b.samples.size(), 0.0f);
    if (g_lengths_only) return a;
    float peak = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i)
        a.samples[start + i] += b.samples[i];
    for (float v : a.samples)
        peak = std::max(peak, std::abs(v));
    // Only lowers: a sum already within 1 keeps the levels its parts were given.
    if (peak > 1.0f) normalise(a.samples, 1.0f);
    return a;
}

std::vector<AudioClip> AudioSynth::builtin() {
    std::vector<AudioClip> out;
    // A dog-ish "woof": a falling buzzy tone with a breathy onset, twice.
    AudioClip woof = mix(chirp("bark", 560, 240, 0.16f, Wave::Saw, 10, 0.7f),
                         noise("", 0.07f, 2200, 30, 7, 0.4f));
    out.push_back(then(woof, woof, 0.07f));
    AudioClip scratch = noise("scratch", 0.05f, 6500, 35, 11);
    // Fresh seeds and rising cutoffs (5000, 5700, 6400) keep the bursts from sounding alike; in
    // all they take 4 × 0.05 + 3 × 0.035 = 0.305 s.
    for (uint32_t k = 0; k < 3; ++k)
        scratch = then(scratch, noise("", 0.05f, 5000 + 700 * float(k), 35, 12 + k), 0.035f);
    out.push_back(scratch);
    out.push_back(
        mix(chirp("pop", 900, 180, 0.09f, Wave::Sine, 35), noise("", 0.03f, 9000, 100, 3, 0.5f)));
    out.push_back(mix(noise("crash", 1.2f, 4500, 3.5f, 5),
                      chirp("", 170, 55, 0.5f, Wave::Triangle, 7, 0.6f)));
    out.push_back(then(chirp("coin", 988, 988, 0.08f, Wave::Square, 0, 0.45f),
                       chirp("", 1319, 1319, 0.32f, Wave::Square, 9, 0.45f)));
    out.push_back(chirp("jump", 280, 900, 0.24f, Wave::Square, 4, 0.45f));
    // The wardrobe's answers: a rising till chime for a purchase, a bright two-note blip for
    // a choice, a low falling buzz when the coins do not reach.
    AudioClip buy = chirp("buy", 784, 784, 0.07f, Wave::Triangle, 6, 0.6f);
    buy = then(buy, chirp("", 988, 988, 0.07f, Wave::Triangle, 6, 0.6f), 0.01f);
    buy = then(buy, chirp("", 1568, 1568, 0.3f, Wave::Triangle, 8, 0.6f), 0.01f);
    // The three notes start at 0, 0.08 and 0.16 s, so the noise lands just after the last one
    // begins.
    out.push_back(mix(buy, noise("", 0.05f, 8000, 60, 21, 0.25f), 0.17f));
    out.push_back(then(chirp("choose", 660, 700, 0.06f, Wave::Sine, 8, 0.7f),
                       chirp("", 1320, 1400, 0.12f, Wave::Sine, 14, 0.7f), 0.02f));
    out.push_back(then(chirp("refuse", 220, 150, 0.16f, Wave::Saw, 6, 0.55f),
                       chirp("", 165, 110, 0.22f, Wave::Saw, 8, 0.55f), 0.05f));
    out.push_back(music());
    return out;
}

std::vector<std::pair<std::string, double>> AudioSynth::builtin_lengths() {
    g_lengths_only = true;
    std::vector<AudioClip> sized = builtin();
    g_lengths_only = false;
    std::vector<std::pair<std::string, double>> out;
    for (const AudioClip& c : sized)
        out.emplace_back(c.name, c.length());
    return out;
}

}  // namespace engine
