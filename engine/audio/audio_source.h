// AudioSource: plays the engine's named clips for its object: one main clip (looping or not)
// and any number of overlapping one-shots. Whether it is playing is kept by the engine's frame
// clock, so it reads the same with and without a sound device, headless runs included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    std::string clip;            // a clip name in the engine's registry ("bark", "music"...)
    bool loop = false;           // taken when play() starts the clip
    bool play_on_awake = false;  // plays the clip whenever the source is enabled

    // 0 to 1 (clamped; not a number is ignored); applies at once to what is playing.
    float volume() const { return volume_; }
    void set_volume(float volume);
    // The scene field: refuses a volume outside 0 to 1 instead of clamping it.
    bool set_volume_checked(float volume, std::string& error);
    // On: the global listener volume does not scale this source (the music player).
    bool ignore_listener_volume() const { return ignore_listener_; }
    void set_ignore_listener_volume(bool on);

    // ---- Playback ---------------------------------------------------------------------------
    // (Re)starts the main clip from its beginning. A disabled source or an unknown clip logs
    // a line and plays nothing.
    void play();
    // Starts `clip_name` over whatever plays, at volume × volume_scale (0 to 1, clamped);
    // stop() ends it too.
    void play_one_shot(std::string_view clip_name, float volume_scale = 1.0f);
    // Ends the main clip and every one-shot.
    void stop();
    // The main clip or a one-shot is still sounding: for the clip's length in unscaled game
    // time, since the device goes on mixing while the game is paused (time scale 0).
    bool is_playing() const;
    // Seconds into the main clip (wrapping when looping); 0 when it does not play.
    float time() const;
    int one_shots_playing() const;
    // The clips sounding now, the main one first, then the one-shots in the order they began.
    std::vector<std::string> sounding() const;
    // What the source sounds at now: volume × listener volume unless ignored, 0 to 1.
    float effective_volume() const;

    // Scene check: the clip is one of the engine's clips (or "").
    bool check_fields(std::string& field, std::string& error) const;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    void play_one_shot_named(std::string clip_name) { play_one_shot(clip_name); }
    bool playing() const { return is_playing(); }

    static void bind(ClassBinder<AudioSource>& b);

  private:
    struct Voice {
        Audio::VoiceId id = 0;
        std::string clip;
        int64_t start_us = 0;
        int64_t length_us = 0;
        bool loop = false;
        float scale = 1.0f;
        bool sounding(int64_t now) const { return id && (loop || now - start_us < length_us); }
    };

    int64_t now_us() const;
    bool start(std::string_view clip_name, float scale, bool looping, Voice& out);
    void refresh_volumes();

    float volume_ = 1.0f;
    bool ignore_listener_ = false;
    Voice main_;
    std::vector<Voice> one_shots_;
};

}  // namespace engine
