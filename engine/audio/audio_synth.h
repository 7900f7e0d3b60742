// AudioSynth: the game's sounds made from oscillators and noise, so the build ships no audio
// files. Each builder returns a clip at 44.1 kHz, peaks at most 1.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSynth {
  public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Square, Triangle, Saw };

    // A tone gliding from f0 to f1 Hz over `seconds`, with a short attack and an exponential
    // decay of `decay` per second (0: none).
    static AudioClip chirp(std::string name, float f0, float f1, float seconds, Wave wave,
                           float decay = 0.0f, float gain = 0.8f);
    // White noise through a one-pole low-pass at `cutoff` Hz, decaying like chirp.
    static AudioClip noise(std::string name, float seconds, float cutoff, float decay,
                           uint32_t seed = 1, float gain = 0.8f);
    // `a` followed by `b` after `gap` seconds of silence (name kept from a).
    static AudioClip then(AudioClip a, const AudioClip& b, float gap = 0.0f);
    // `b` added onto `a` starting `offset` seconds in; the sum is rescaled to peak 1 or less.
    static AudioClip mix(AudioClip a, const AudioClip& b, float offset = 0.0f);

    // The engine's built-in clips: "bark", "scratch", "pop", "crash", "coin", "jump", the
    // wardrobe's "buy", "choose" and "refuse", and the looping "music".
    static std::vector<AudioClip> builtin();
    // The same clips' names and lengths in seconds, worked out without making a sample: what a
    // silent engine needs of them.
    static std::vector<std::pair<std::string, double>> builtin_lengths();
};

}  // namespace engine
