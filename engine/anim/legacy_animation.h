// LegacyAnimation: a set of named clips played one at a time or cross-faded, each with its
// own time, speed (negative plays backwards) and weight. Used by cameras, interface rows and
// simple figures; renderers read pose_clip() and pose_time().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

class LegacyAnimation final : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    std::string clip;                // the default clip; "" means the first listed
    bool play_automatically = true;  // plays the default clip when enabled

    const std::vector<AnimClip>& clips() const { return defs_; }
    // Replaces the clips; all stop, at time 0 and speed 1.
    void set_clips(const std::vector<AnimClip>& clips);

    // ---- Playback (unknown clip names log a line once and return false / 0) -----------------
    // Plays the default clip / the named one at full weight and stops every other. A clip
    // that is already playing keeps its time; a stopped one starts from the time it holds.
    bool play();
    bool play(std::string_view name);
    // Fades the named clip in to full weight over `seconds` (> 0) while every other playing
    // clip fades out and stops when its weight reaches 0. 0 seconds behaves like play().
    bool cross_fade(std::string_view name, float seconds = 0.3f);
    // Stops and rewinds every clip / one clip.
    void stop();
    bool stop(std::string_view name);
    bool is_playing() const;  // any clip
    bool is_playing(std::string_view name) const;
    bool has_clip(std::string_view name) const { return find(name) >= 0; }

    // Seconds into the clip, 0 to its length (set_time clamps; not a number is refused).
    float time(std::string_view name) const;
    bool set_time(std::string_view name, float seconds);
    // 1 normal, -1 backwards, 0 frozen; any finite value.
    float speed(std::string_view name) const;
    bool set_speed(std::string_view name, float speed);
    float length(std::string_view name) const;
    // Blend weight, 0 to 1.
    float weight(std::string_view name) const;
    // Off: the clip stops advancing and stops counting as playing, keeping its time.
    // On: it plays from there without stopping the others.
    bool set_clip_enabled(std::string_view name, bool on);

    // ---- Pose hook --------------------------------------------------------------------------
    // The playing clip with the highest weight (nullptr when none plays) and where its pose
    // is, 0 to 1 of its length.
    const AnimClip* pose_clip() const;
    float pose_time() const;

    // One step of `seconds` game time: what update does with the frame's delta.
    void advance(float seconds);

    // Scene check: clip names are unique and the default clip is one of them.
    bool check_fields(std::string& field, std::string& error) const;

    void on_enable() override;
    void start() override;
    void update() override;

    bool play_default() { return play(); }
    bool play_clip(std::string name) { return play(name); }
    bool cross_fade_to(std::string name) { return cross_fade(name); }
    void stop_all() { stop(); }
    bool playing() const { return is_playing(); }

    static void bind(ClassBinder<LegacyAnimation>& b);

  private:
    struct ClipState {
        double time = 0.0;
        float speed = 1.0f;
        float weight = 0.0f;
        float fade_rate = 0.0f;  // weight per second toward fade_target; 0: no fade
        float fade_target = 0.0f;
        bool enabled = false;
    };

    int find(std::string_view name) const;
    int find_or_warn(std::string_view name) const;
    int default_clip() const;
    void halt(ClipState& s);
    // True for a finite value; otherwise logs that `what` was refused.
    bool finite_or_log(const char* what, float v) const;

    std::vector<AnimClip> defs_;
    std::vector<ClipState> states_;  // parallel to defs_
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
