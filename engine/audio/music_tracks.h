// MusicTracks: the game's six tunes ("music0".."music5"), synthesised from short scores and made
// to loop seamlessly. A track's length is known from its score alone, so the game can time one
// without making its samples; those are made only when a sound device needs them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class MusicTracks {
  public:
    static constexpr int kCount = 6;

    // "music0".."music5".
    static std::string name(int index);
    // The track a clip name stands for, or -1.
    static int index_of(std::string_view name);
    // Samples of the track at AudioSynth::kRate, from its score (equal to make(index)'s).
    static std::size_t sample_count(int index);
    // Synthesises the track: the same samples every time, peaks under 1, every track about as
    // loud as the others, its end running on into its start.
    static AudioClip make(int index);
};

}  // namespace engine
