// The six scores (a waltz in D, a march in B flat, a lullaby in A flat, a chiptune in E, a swing
// blues in C, a calypso in G) and the small synthesiser that plays them into a ring, so every
// tail runs on into the loop's start.
#include "engine/audio/music_tracks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/audio/audio_synth.h"

namespace engine {

namespace {

// Turns each score's text into one loop of samples. MusicTracks::make() parses the chords, lets
// accompany() add the bass, chords and drums for the score's style, then walks the melody tokens,
// and every part adds into the same Ring. The ring is exactly one loop long and wraps its writes,
// so nothing has to be cut or faded at the seam. Levels are settled only at the end, from the
// finished buffer's loudness and peak. sample_count() gives the same length without synthesising
// anything.
constexpr double kRate = AudioSynth::kRate;
constexpr float kTargetRms = 0.15f;  // every track this loud...
constexpr float kMaxPeak = 0.9f;     // ...unless its peaks would pass this

enum class Style { Waltz, March, Lullaby, Chiptune, Swing, Calypso };

struct Score {
    double bpm;
    int beats_per_bar;
    int bars;
    Style style;
    int transpose;       // semitones from what is written
    const char* chords;  // one a bar: "D", "Em", "A7", "Dm7"
    const char* melody;  // "NOTE:BEATS" or "r:BEATS", e.g. "F#5:0.5"
};

// clang-format off
const Score kScores[MusicTracks::kCount] = {
    {160, 3, 16, Style::Waltz, 0, "D D G D Em A7 A7 D D D G G D A7 A7 D",
     "D5:1 F#5:1 A5:1  D6:2 A5:1  B5:1 A5:1 G5:1  F#5:2 D5:1  E5:1 G5:1 B5:1  A5:2 G5:1 "
     "E5:1 F#5:1 G5:1  F#5:2 r:1  D5:1 F#5:1 A5:1  B5:2 A5:1  G5:1 B5:1 D6:1  D6:2 B5:1 "
     "A5:1 F#5:1 D5:1  E5:1 G5:1 C#5:1  G5:1 E5:1 C#5:1  D5:2 r:1"},
    {112, 4, 8, Style::March, 0, "Bb Bb F7 Bb Eb Bb F7 Bb",
     "Bb4:0.75 Bb4:0.25 D5:1 F5:1 D5:1  Eb5:0.75 D5:0.25 C5:1 Bb4:2 "
     "C5:0.75 C5:0.25 Eb5:1 A4:1 C5:1  D5:1 Bb4:1 F4:2 "
     "G5:0.75 G5:0.25 G5:1 F5:1 Eb5:1  F5:0.75 Eb5:0.25 D5:1 Bb4:1 D5:1 "
     "C5:1 Eb5:1 D5:1 C5:1  Bb4:2 r:1 F4:1"},
    {76, 3, 8, Style::Lullaby, 3, "F C Dm Bb F Bb C F",
     "C5:2 A4:1  G4:1.5 A4:0.5 G4:1  F4:2 A4:1  D5:2 C5:1  C5:2 A4:1  Bb4:1 D5:1 Bb4:1 "
     "A4:1 G4:1 E4:1  F4:3"},
    {150, 4, 16, Style::Chiptune, 0, "E C#m A B E C#m A B E G#m A B C#m A B E",
     "E5:0.5 G#5:0.5 B5:0.5 G#5:0.5 E6:1 B5:1  C#6:0.5 B5:0.5 G#5:0.5 E5:0.5 G#5:1 r:1 "
     "A5:0.5 C#6:0.5 E6:0.5 C#6:0.5 A5:1 F#5:1  B5:0.5 A5:0.5 G#5:0.5 F#5:0.5 D#5:1 B4:1 "
     "E5:0.5 G#5:0.5 B5:0.5 G#5:0.5 E6:1 B5:1  C#6:0.5 E6:0.5 C#6:0.5 B5:0.5 G#5:2 "
     "A5:0.5 B5:0.5 C#6:0.5 A5:0.5 B5:0.5 C#6:0.5 D#6:1  E6:0.5 D#6:0.5 C#6:0.5 B5:0.5 F#5:1 r:1 "
     "B5:1 G#5:0.5 B5:0.5 E6:1 G#5:1  B5:0.5 D#6:0.5 B5:0.5 G#5:0.5 D#5:2 "
     "C#6:1 B5:0.5 A5:0.5 E5:1 A5:1  D#6:1 C#6:0.5 B5:0.5 F#5:2 "
     "E6:0.5 C#6:0.5 G#5:0.5 C#6:0.5 E6:1 G#6:1  F#6:0.5 E6:0.5 C#6:0.5 A5:0.5 E6:2 "
     "D#6:0.5 C#6:0.5 B5:0.5 A5:0.5 G#5:0.5 F#5:0.5 D#5:1  E5:1 B4:0.5 E5:0.5 G#5:1 r:1"},
    {138, 4, 12, Style::Swing, 0, "C7 F7 C7 C7 F7 F7 C7 A7 Dm7 G7 C7 G7",
     "E5:0.5 G5:0.5 A5:0.5 G5:0.5 Bb5:1 G5:1  A5:0.5 G5:0.5 F5:0.5 Eb5:0.5 F5:2 "
     "E5:0.5 G5:0.5 C6:0.5 Bb5:0.5 A5:1 G5:1  E5:1 C5:1 r:2 "
     "F5:0.5 A5:0.5 C6:0.5 A5:0.5 Eb6:1 C6:1  D6:0.5 C6:0.5 A5:0.5 F5:0.5 Ab5:2 "
     "G5:0.5 E5:0.5 C5:0.5 E5:0.5 G5:1 A5:1  C#6:1 A5:0.5 E5:0.5 G5:2 "
     "F5:0.5 A5:0.5 C6:0.5 A5:0.5 D6:1 C6:1  B5:0.5 A5:0.5 G5:0.5 F5:0.5 D5:2 "
     "E5:0.5 G5:0.5 Bb5:0.5 G5:0.5 E5:1 C5:1  D5:0.5 F5:0.5 B4:0.5 D5:0.5 G4:1 r:1"},
    {104, 4, 8, Style::Calypso, 0, "G C D7 G G C D7 G",
     "D5:0.75 B4:0.75 D5:0.5 G5:1 B5:1  A5:0.5 G5:0.5 E5:0.75 G5:0.75 C6:0.5 r:1 "
     "F#5:0.75 A5:0.75 D6:0.5 C6:1 A5:1  B5:0.75 A5:0.75 G5:0.5 D5:2 "
     "G5:0.5 B5:0.5 D6:0.75 B5:0.75 G5:0.5 A5:0.5 B5:0.5  C6:0.75 B5:0.75 A5:0.5 G5:1 E5:1 "
     "D5:0.5 F#5:0.5 A5:0.75 C6:0.75 B5:0.5 A5:1  G5:3 r:1"},
};
// clang-format on

// ---- Notes and chords ------------------------------------------------------------------------

int pitch_class(const std::string& s, std::size_t& i) {
    static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Needs a capital A to G at s[i], which indexes the table unchecked. Leaves i after the
    // accidental, where callers read on.
    int pc = kNatural[s[i] - 'A'];
    ++i;
    if (i < s.size() && s[i] == '#') ++pc, ++i;
    // A flat can go below 0 and a sharp above 11 (Cb is -1, B# is 12); the callers only add the
    // result, so the octave still comes out right.
    if (i < s.size() && s[i] == 'b') --pc, ++i;
    return pc;
}

// "C#5" as a MIDI number.
int midi_of(const std::string& s) {
    std::size_t i = 0;
    const int pc = pitch_class(s, i);
    // A4 is (4 + 1) × 12 + 9 = 69, the note Ring::note() tunes to 440 Hz; C#5 is 73. std::stoi
    // throws if no octave number follows.
    return (std::stoi(s.substr(i)) + 1) * 12 + pc;
}

// steps are semitones above the root and must not be empty, since note() divides by their count.
// make() adds the transposition to root, which may then pass 11.
struct Chord {
    int root = 0;  // pitch class
    std::vector<int> steps;
    // The chord's note `k` (wrapping into higher octaves) from the root in `octave`.
    int note(int octave, int k) const {
        const int n = int(steps.size());
        // For a C7 (0, 4, 7, 10), note(4, 5) wraps to step 1 one octave up: 60 + 4 + 12 = 76. k
        // must not be negative.
        return (octave + 1) * 12 + root + steps[std::size_t(k % n)] + 12 * (k / n);
    }
};

// A suffix it does not know reads as a major triad rather than failing. "Dm7" gives root 2 and
// steps 0, 3, 7, 10.
Chord chord_of(const std::string& s) {
    std::size_t i = 0;
    Chord c;
    c.root = pitch_class(s, i);
    const std::string q = s.substr(i);
    if (q == "m")
        c.steps = {0, 3, 7};
    else if (q == "7")
        c.steps = {0, 4, 7, 10};
    else if (q == "m7")
        c.steps = {0, 3, 7, 10};
    else
        c.steps = {0, 4, 7};
    return c;
}

// ---- Voices ----------------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Pulse, Saw, Organ, Bell };

// Instruments below are filled by position, so reordering or inserting a field silently changes
// their sound. Where the wave is not a pulse, a duty is written out just to reach cutoff.
struct Instrument {
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;  // seconds
    float decay = 0.0f;     // per second, exponential
    float release = 0.03f;  // seconds, after the held part
    float legato = 0.9f;    // share of the written length that is held
    float duty = 0.5f;      // pulse
    float cutoff = 0.0f;    // one-pole low-pass in Hz; 0: none
    float vibrato = 0.0f;   // depth in semitones
    float vibrato_hz = 5.0f;
};

// One entry more than the 4096 steps of a cycle, so that interpolating from the last step can read
// i + 1. Built once, on the first call.
const std::array<float, 4097>& sine_table() {
    static const auto table = [] {
        std::array<float, 4097> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = float(std::sin(6.283185307179586 * double(i) / 4096.0));
        return t;
    }();
    return table;
}

float sine(double phase) {  // phase in cycles
    const std::array<float, 4097>& t = sine_table();
    const double x = (phase - std::floor(phase)) * 4096.0;
    const auto i = std::size_t(x);
    const float f = float(x - double(i));
    return t[i] + (t[i + 1] - t[i]) * f;
}

float wave_at(const Instrument& in, double phase) {
    const double p = phase - std::floor(phase);
    switch (in.wave) {
        case Wave::Sine:
            return sine(p);
        case Wave::Triangle:
            return float(1.0 - 4.0 * std::abs(p - 0.5));
        case Wave::Pulse:
            return p < in.duty ? 1.0f : -1.0f;
        case Wave::Saw:
            return float(2.0 * p - 1.0);
        case Wave::Organ:
            return 0.6f * sine(p) + 0.3f * sine(2 * p) + 0.15f * sine(3 * p);
        case Wave::Bell:
            return 0.7f * sine(p) + 0.25f * sine(2 * p) + 0.12f * sine(4.01 * p);
    }
    return 0.0f;
}

// A circular buffer holding one loop. Sounds are mixed in by addition in whatever order they come,
// and indexes are taken modulo n_, so n_ must be above 0. The seed must not be 0, or the drum
// noise would stay constant.
class Ring {
  public:
    Ring(double bpm, std::size_t samples, uint32_t seed)
        : spb_(60.0 / bpm), n_(samples), seed_(seed) {
        out_.assign(n_, 0.0f);
    }

    // Where `beat` falls; with swing the off-beat eighths come late, as a swung pair is played.
    std::size_t at(double beat) const {
        if (swing_) {
            const double whole = std::floor(beat), frac = beat - whole;
            // Only beats at the halfway point move: 1.5 becomes 1.667, while 0.25 or 0.75 stays.
            // The tolerance absorbs rounding in beats that were summed up.
            if (std::abs(frac - 0.5) < 1e-9) beat = whole + 2.0 / 3.0;
        }
        return std::size_t(std::llround(beat * spb_ * kRate)) % n_;
    }
    void set_swing(bool on) { swing_ = on; }
    double seconds(double beats) const { return beats * spb_; }

    // The note lasts hold plus release samples: a one-beat waltz lead at full legato holds 0.375 s
    // and fades for 0.12 s, running under the next note.
    void note(double beat, double beats, int midi, const Instrument& in, float velocity = 1.0f) {
        const double f0 = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        const auto hold = std::size_t(seconds(beats) * in.legato * kRate);
        const auto rel = std::max<std::size_t>(1, std::size_t(in.release * kRate));
        const auto att = std::max<std::size_t>(1, std::size_t(in.attack * kRate));
        // Applied once a sample, this makes exp(-decay) over a second without calling exp in the
        // loop.
        const float fall = float(std::exp(-in.decay / kRate));
        const float a = in.cutoff > 0 ? float(1.0 - std::exp(-6.283185307 * in.cutoff / kRate)) : 1;
        const std::size_t start = at(beat);
        double phase = 0;
        float env = 1, y = 0;
        for (std::size_t i = 0; i < hold + rel; ++i) {
            double f = f0;
            // The lullaby's 0.12 gives 0.0577623 × 0.12 = 0.0069, so a 440 Hz note sways by about
            // 3 Hz either way.
            if (in.vibrato > 0)  // 2^(d/12) near 1, without a pow a sample
                f *= 1.0 + 0.0577623 * in.vibrato * sine(in.vibrato_hz * double(i) / kRate);
            y += a * (wave_at(in, phase) - y);
            float amp = env;
            if (i < att) amp *= float(i) / float(att);
            if (i >= hold) amp *= 1.0f - float(i - hold) / float(rel);
            out_[(start + i) % n_] += in.gain * velocity * amp * y;
            phase += f / kRate;
            env *= fall;
        }
    }

    // Drums: a falling sine thump, and noise through a band of one-pole filters.
    void kick(double beat, float gain) {
        const std::size_t start = at(beat), n = std::size_t(0.22 * kRate);
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / kRate;
            // Starts at 158 Hz and is down to about 103 after 25 ms, closing in on 48.
            const double f = 48.0 + 110.0 * std::exp(-t * 28.0);
            // The decay alone leaves about 3% at 0.22 s, so the last 200 samples are faded to
            // avoid a click.
            const float fade = i + 200 > n ? float(n - i) / 200.0f : 1.0f;
            out_[(start + i) % n_] += gain * fade * float(std::exp(-t * 16.0)) * sine(phase);
            phase += f / kRate;
        }
    }
    // seed_ carries on from hit to hit, so repeats differ from one another, yet the whole track
    // comes out the same each time because make() seeds by index. Adding a drum hit changes the
    // noise of later ones.
    void noise(double beat, float seconds, float low_hz, float high_hz, float decay, float gain) {
        const std::size_t start = at(beat), n = std::size_t(seconds * kRate);
        const float lo = float(1.0 - std::exp(-6.283185307 * low_hz / kRate));
        const float hi = float(1.0 - std::exp(-6.283185307 * high_hz / kRate));
        float y_lo = 0, y_hi = 0, env = 1;
        const float fall = float(std::exp(-decay / kRate));
        for (std::size_t i = 0; i < n; ++i) {
            seed_ ^= seed_ << 13;
            seed_ ^= seed_ >> 17;
            seed_ ^= seed_ << 5;
            const float white = float(seed_) / 2147483648.0f - 1.0f;
            y_hi += hi * (white - y_hi);  // below high_hz...
            y_lo += lo * (y_hi - y_lo);   // ...less what is below low_hz
            const float fade = i + 100 > n ? float(n - i) / 100.0f : std::min(1.0f, float(i) / 40);
            out_[(start + i) % n_] += gain * fade * env * (y_hi - y_lo);
            env *= fall;
        }
    }

    // Gives the buffer away; nothing may be added afterwards, as the writes would go to an emptied
    // vector.
    std::vector<float> take() { return std::move(out_); }

  private:
    double spb_;  // seconds a beat
    std::size_t n_;
    uint32_t seed_;
    bool swing_ = false;
    std::vector<float> out_;
};

// ---- The parts around the tune ---------------------------------------------------------------

void accompany(Ring& r, const Score& s, const std::vector<Chord>& chords) {
    Instrument bass{Wave::Triangle, 0.55f, 0.004f, 2.0f, 0.04f, 0.85f};
    Instrument chord{Wave::Triangle, 0.14f, 0.004f, 5.0f, 0.03f, 0.6f};
    const int bpb = s.beats_per_bar;
    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord& c = chords[std::size_t(bar) % chords.size()];
        // The last bar looks ahead to the first, so the swing bass leads into the repeat.
        const Chord& next = chords[std::size_t(bar + 1) % chords.size()];
        const double b0 = bar * bpb;
        switch (s.style) {
            case Style::Waltz:  // oom-pah-pah
                r.note(b0, 1, c.note(2, 0), bass);
                for (int beat = 1; beat < 3; ++beat)
                    for (int k = 1; k <= 3; ++k)
                        r.note(b0 + beat, 0.5, c.note(4, k), chord);
                break;
            case Style::March: {  // tuba on one and three, brass stabs between, the band's drums
                Instrument tuba{Wave::Saw, 0.4f, 0.01f, 1.5f, 0.05f, 0.8f, 0.5f, 500.0f};
                r.note(b0, 1, c.note(2, 0), tuba);
                // The fifth below the root: for Bb, 53 - 12 = 41 under the 46 of beat one.
                r.note(b0 + 2, 1, c.note(2, 2) - 12, tuba);
                for (int beat : {1, 3})
                    for (int k = 1; k <= 3; ++k)
                        r.note(b0 + beat, 0.5, c.note(3, k), chord);
                r.kick(b0, 0.5f);
                r.kick(b0 + 2, 0.4f);
                r.noise(b0 + 1, 0.16f, 900, 6000, 22, 0.5f);
                r.noise(b0 + 3, 0.16f, 900, 6000, 22, 0.5f);
                r.noise(b0 + 3.75, 0.08f, 900, 6000, 40, 0.25f);
                break;
            }
            case Style::Lullaby: {  // a harp rocking over a held low note
                // Legato 1.4 holds each half-beat note for 0.7 beats, so neighbours ring into one
                // another.
                Instrument harp{Wave::Triangle, 0.16f, 0.01f, 1.6f, 0.2f, 1.4f};
                Instrument low{Wave::Sine, 0.4f, 0.08f, 0.4f, 0.3f, 0.95f};
                r.note(b0, bpb, c.note(2, 0), low);
                // Six half beats fill a three-beat bar, so the pattern relies on that metre. Steps
                // 4 and 5 reach into the next octave: for the first chord, F moved up 3, the notes
                // are 56, 63, 72, 75, 72, 63.
                static const int kRock[6] = {0, 2, 4, 5, 4, 2};
                for (int e = 0; e < 6; ++e)
                    r.note(b0 + 0.5 * e, 0.5, c.note(3, kRock[e]), harp);
                break;
            }
            case Style::Chiptune: {  // octave-jumping pulse bass, noise hats, a kick
                Instrument pulse{Wave::Pulse, 0.28f, 0.002f, 3.0f, 0.01f, 0.7f, 0.5f};
                Instrument arp{Wave::Pulse, 0.07f, 0.002f, 8.0f, 0.01f, 0.8f, 0.125f};
                for (int e = 0; e < 8; ++e)
                    r.note(b0 + 0.5 * e, 0.5, c.note(2, 0) + (e % 2 ? 12 : 0), pulse);
                // Three chord notes cycled over groups of four sixteenths: beats one to three
                // start on steps 0, 1 and 2, so the figure keeps shifting against the beat.
                for (int q = 0; q < 16; ++q)
                    r.note(b0 + 0.25 * q, 0.25, c.note(4, q % 3), arp);
                for (int e = 0; e < 8; ++e)
                    r.noise(b0 + 0.5 * e, 0.04f, 6000, 16000, 70, e % 2 ? 0.22f : 0.14f);
                r.kick(b0, 0.5f);
                r.kick(b0 + 2, 0.5f);
                r.noise(b0 + 1, 0.12f, 1200, 9000, 30, 0.4f);
                r.noise(b0 + 3, 0.12f, 1200, 9000, 30, 0.4f);
                break;
            }
            case Style::Swing: {  // walking bass, stabs on the and of two and four, a ride
                Instrument walk{Wave::Sine, 0.6f, 0.006f, 2.5f, 0.04f, 0.9f};
                const int root = c.note(2, 0);
                const int target = next.note(2, 0);
                // The fourth note sits a semitone from the next bar's root, below it when climbing
                // and otherwise above. From C7 to F7 the bar walks 36, 40, 43, 40 towards 41; from
                // C7 to C7 it ends on 37.
                const int steps[4] = {root, c.note(2, 1), c.note(2, 2),
                                      target + (target > root ? -1 : 1)};
                for (int q = 0; q < 4; ++q)
                    r.note(b0 + q, 1, steps[q], walk);
                // at() delays these half beats to 1.667 and 3.667, in step with the swung melody.
                for (double at : {1.5, 3.5})
                    for (int k = 1; k <= 3; ++k)
                        r.note(b0 + at, 0.3, c.note(4, k), chord);
                for (double at : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5})
                    r.noise(b0 + at, 0.25f, 5000, 14000, 14, 0.16f);
                break;
            }
            case Style::Calypso: {  // the tresillo in the bass, a shaker on the eighths
                Instrument pluck{Wave::Triangle, 0.6f, 0.004f, 3.0f, 0.04f, 0.8f};
                r.note(b0, 1.5, c.note(2, 0), pluck);
                r.note(b0 + 1.5, 1.5, c.note(2, 0), pluck);
                r.note(b0 + 3, 1, c.note(2, 2) - 12, pluck);
                for (double at : {0.5, 1.5, 2.5, 3.5})
                    for (int k = 0; k < 3; ++k)
                        r.note(b0 + at, 0.4, c.note(4, k), chord);
                for (int e = 0; e < 8; ++e)
                    r.noise(b0 + 0.5 * e, 0.07f, 4000, 12000, 45, e % 2 ? 0.12f : 0.2f);
                r.kick(b0, 0.35f);
                r.kick(b0 + 2.5, 0.3f);
                break;
            }
        }
    }
}

// Values follow Instrument's field order. March alone sets a low-pass (2200 Hz), which softens its
// saw, and Lullaby alone has vibrato.
Instrument lead_of(Style style) {
    switch (style) {
        case Style::Waltz:
            return {Wave::Bell, 0.45f, 0.003f, 2.2f, 0.12f, 1.0f};
        case Style::March:
            return {Wave::Saw, 0.32f, 0.012f, 0.8f, 0.05f, 0.85f, 0.5f, 2200.0f};
        case Style::Lullaby:
            return {Wave::Sine, 0.5f, 0.06f, 0.3f, 0.25f, 0.95f, 0.5f, 0.0f, 0.12f, 4.5f};
        case Style::Chiptune:
            return {Wave::Pulse, 0.2f, 0.002f, 1.0f, 0.02f, 0.85f, 0.25f};
        case Style::Swing:
            return {Wave::Bell, 0.42f, 0.004f, 2.6f, 0.15f, 0.95f};
        case Style::Calypso:
            return {Wave::Organ, 0.45f, 0.002f, 4.0f, 0.08f, 0.9f};
    }
    return {};
}

}  // namespace

std::string MusicTracks::name(int index) {
    return "music" + std::to_string(index);
}

// The name "music" has five letters and gives -1, so the synth's own clip of that name is not
// taken for a track.
int MusicTracks::index_of(std::string_view name) {
    if (name.size() != 6 || name.substr(0, 5) != "music") return -1;
    const int i = name[5] - '0';
    return i >= 0 && i < kCount ? i : -1;
}

// index must be 0 to kCount - 1; it is not checked. The waltz gives 16 × 3 × 60 / 160 = 18 s, or
// 793800 samples.
std::size_t MusicTracks::sample_count(int index) {
    const Score& s = kScores[index];
    return std::size_t(std::llround(s.bars * s.beats_per_bar * 60.0 / s.bpm * kRate));
}

AudioClip MusicTracks::make(int index) {
    const Score& s = kScores[index];
    Ring ring(s.bpm, sample_count(index), 0x9e3779b9u + uint32_t(index));
    // Set before any note, since at() reads the flag as each one is placed.
    ring.set_swing(s.style == Style::Swing);
    std::vector<Chord> chords;
    std::istringstream cs(s.chords);
    for (std::string c; cs >> c;) {
        chords.push_back(chord_of(c));
        chords.back().root += s.transpose;
    }
    accompany(ring, s, chords);
    const Instrument lead = lead_of(s.style);
    std::istringstream ms(s.melody);
    double beat = 0;
    for (std::string token; ms >> token;) {
        const std::size_t colon = token.find(':');
        const double beats = std::stod(token.substr(colon + 1));
        const std::string pitch = token.substr(0, colon);
        if (pitch != "r") ring.note(beat, beats, midi_of(pitch) + s.transpose, lead);
        beat += beats;
    }
    AudioClip c;
    c.name = name(index);
    c.loop_hint = true;
    c.samples = ring.take();
    double sum = 0;
    float peak = 0;
    for (float v : c.samples) {
        sum += double(v) * v;
        peak = std::max(peak, std::abs(v));
    }
    const float rms = float(std::sqrt(sum / double(std::max<std::size_t>(1, c.samples.size()))));
    // Any sound at all also means a peak above 0, so neither division below is by zero; a silent
    // track is left alone.
    if (rms > 0) {
        // With rms 0.1 and peak 0.5 the factors are 1.5 and 1.8, so loudness decides; with peak
        // 0.8 the second is 1.125 and the track ends quieter than the target.
        const float k = std::min(kTargetRms / rms, kMaxPeak / peak);
        for (float& v : c.samples)
            v *= k;
    }
    return c;
}

}  // namespace engine
