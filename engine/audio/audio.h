// Audio: the sound device (or silence when there is none), the named clip registry and the
// global listener volume. Voices started here play on the device when it is open; without one
// every call still works, so the game's own timing of sounds is the same either way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Audio {
  public:
    using VoiceId = uint64_t;  // 0: no voice

    // headless: never opens a sound device; everything plays silently. Otherwise the system's
    // driver is tried, then the silent "dummy" driver; only one Audio at a time owns the device.
    explicit Audio(bool headless);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool device_open() const { return device_ != nullptr; }
    // The driver in use ("pulseaudio", "dummy"...); "" when silent.
    const std::string& driver() const { return driver_; }

    // Global listener volume, 0 to 1 (clamped; not a number is ignored); scales every voice
    // that does not ignore it.
    float listener_volume() const { return listener_; }
    void set_listener_volume(float volume);
    // What a voice of `volume` sounds at (0 to 1).
    float gain(float volume, bool ignore_listener) const;

    // ---- Clips ------------------------------------------------------------------------------
    // Starts with the built-in synthesised clips (AudioSynth::builtin()) and the music tracks
    // (MusicTracks), which are made the first time their samples are asked for, once a process
    // (a silent engine knows their lengths without them; one with a device makes the built-in
    // ones as it starts).
    bool has_clip(std::string_view name) const;
    // Seconds of the clip, without making a music track's samples; 0 for an unknown name.
    double clip_length(std::string_view name) const;
    // The clip with its samples (a music track is synthesised here the first time).
    const AudioClip* find_clip(std::string_view name) const;
    // Adds or replaces a clip by name; voices of a replaced clip stop.
    void add_clip(AudioClip clip);
    std::vector<std::string> clip_names() const;

    // ---- Voices -----------------------------------------------------------------------------
    // Starts the named clip at `volume` (0 to 1); 0 when there is no such clip. A device with
    // every channel busy drops the sound but still hands out an id.
    VoiceId start_voice(std::string_view clip, float volume, bool loop, bool ignore_listener);
    // Both do nothing for finished or unknown voices.
    void stop_voice(VoiceId voice);
    void set_voice_volume(VoiceId voice, float volume, bool ignore_listener);
    // Voices started since construction.
    uint64_t voices_started() const { return next_voice_ - 1; }
    // Device channels mixing now (0 when silent).
    int channels_playing() const;

  private:
    struct Device;  // the mixer's state; SDL stays out of this header

    std::shared_ptr<const AudioClip> shared_clip(std::string_view name) const;

    std::unique_ptr<Device> device_;
    std::string driver_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    float listener_ = 1.0f;
    VoiceId next_voice_ = 1;
};

}  // namespace engine
