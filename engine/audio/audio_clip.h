// AudioClip: a named sound held as mono samples, made by the program (see AudioSynth).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;     // samples per second
    std::vector<float> samples;  // mono, -1 to 1
    bool loop_hint = false;      // meant to be played looping (music, ambience)

    // Seconds at normal pitch.
    double length() const { return sample_rate > 0 ? double(samples.size()) / sample_rate : 0.0; }
};

}  // namespace engine
