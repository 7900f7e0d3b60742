// Legacy clip playback: wrapping, reverse play, cross-fades.
#include "engine/anim/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// Plays named clips, each with its own time, speed, weight and fade. Every definition in defs_ has
// its runtime state at the same index in states_, and the named operations look that index up and
// change the state. update() passes the frame's delta to advance(), which moves the enabled clips,
// applies their wrap mode and then their fade. Weights are not blended here: the pose comes from
// the one enabled clip with the greatest weight.
void LegacyAnimation::bind(ClassBinder<LegacyAnimation>& b) {
    // Not "play" and "stop": figures carry an audio source too, and a message by name reaches
    // every component of the object that has the operation.
    b.field("clip", &LegacyAnimation::clip)
        .field("play_automatically", &LegacyAnimation::play_automatically)
        .property("clips", &LegacyAnimation::clips, &LegacyAnimation::set_clips)
        .property("playing", &LegacyAnimation::playing)
        .method("play_animation", &LegacyAnimation::play_default)
        .method("play_clip", &LegacyAnimation::play_clip)
        .method("cross_fade", &LegacyAnimation::cross_fade_to)
        .method("stop_animation", &LegacyAnimation::stop_all)
        .check(&LegacyAnimation::check_fields);
}

bool LegacyAnimation::check_fields(std::string& field, std::string& error) const {
    // Lookup returns the first match, so a clip whose own name leads to another index repeats an
    // earlier one.
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (find(defs_[i].name) != int(i)) {
            field = "clips[" + std::to_string(i) + "]";
            error = "clip \"" + defs_[i].name + "\" is listed twice";
            return false;
        }
    // An empty `clip` is allowed, because default_clip() then takes the first in the list.
    if (!clip.empty() && find(clip) < 0) {
        field = "clip";
        error = "no clip \"" + clip + "\" among the clips";
        return false;
    }
    return true;
}

void LegacyAnimation::set_clips(const std::vector<AnimClip>& clips) {
    defs_ = clips;
    // Keeps the two lists the same length. Everything that was playing stops, and speeds go back
    // to their defaults.
    states_.assign(defs_.size(), ClipState{});
}

int LegacyAnimation::find(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].name == name) return int(i);
    return -1;
}

int LegacyAnimation::find_or_warn(std::string_view name) const {
    int i = find(name);
    // Once per name: games ask for a clip's time every frame.
    if (i < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        world().log("LegacyAnimation on \"" + object().path() + "\": no clip \"" +
                   std::string(name) + "\"");
    }
    return i;
}

int LegacyAnimation::default_clip() const {
    // Returns -1 when there are no clips. A `clip` name that is not in the list gives -1 as well,
    // with a warning, and does not fall back to the first clip.
    if (clip.empty()) return defs_.empty() ? -1 : 0;
    return find_or_warn(clip);
}

bool LegacyAnimation::finite_or_log(const char* what, float v) const {
    if (std::isfinite(v)) return true;
    world().log("LegacyAnimation on \"" + object().path() + "\": a clip " + what +
               " must be a finite number");
    return false;
}

// Stopping also rewinds, so the next play() begins at 0 unless set_time() is called in between.
// The speed is kept.
void LegacyAnimation::halt(ClipState& s) {
    s.enabled = false;
    s.time = 0.0;
    s.weight = 0.0f;
    s.fade_rate = 0.0f;
}

bool LegacyAnimation::play() {
    int i = default_clip();
    return i >= 0 && play(defs_[std::size_t(i)].name);
}

bool LegacyAnimation::play(std::string_view name) {
    int i = find_or_warn(name);
    if (i < 0) return false;
    // Only the other clips are halted. The chosen one keeps its time, so calling play() on a
    // running clip lets it go on, though at full weight and with any fade ended.
    for (std::size_t k = 0; k < states_.size(); ++k)
        if (int(k) != i) halt(states_[k]);
    ClipState& s = states_[std::size_t(i)];
    s.enabled = true;
    s.weight = 1.0f;
    s.fade_rate = 0.0f;
    return true;
}

bool LegacyAnimation::cross_fade(std::string_view name, float seconds) {
    // Zero, negative and NaN durations switch at once.
    if (!(seconds > 0)) return play(name);
    int i = find_or_warn(name);
    if (i < 0) return false;
    // Weight change per second: a fade of 0.25 s gives 4. A clip that starts at weight 0.5 is
    // therefore done in half that time.
    const float rate = 1.0f / seconds;
    for (std::size_t k = 0; k < states_.size(); ++k) {
        ClipState& s = states_[k];
        if (int(k) == i) {
            s.enabled = true;
            s.fade_target = 1.0f;
            // A clip already at full weight needs no fade; a halted one rises from 0.
            s.fade_rate = s.weight < 1.0f ? rate : 0.0f;
        } else if (s.enabled) {
            s.fade_target = 0.0f;
            s.fade_rate = rate;
        }
    }
    return true;
}

void LegacyAnimation::stop() {
    for (ClipState& s : states_)
        halt(s);
}

bool LegacyAnimation::stop(std::string_view name) {
    int i = find_or_warn(name);
    if (i < 0) return false;
    // Only this clip stops; the others keep their weights and fades.
    halt(states_[std::size_t(i)]);
    return true;
}

bool LegacyAnimation::is_playing() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const ClipState& s) { return s.enabled; });
}

bool LegacyAnimation::is_playing(std::string_view name) const {
    int i = find(name);
    return i >= 0 && states_[std::size_t(i)].enabled;
}

float LegacyAnimation::time(std::string_view name) const {
    int i = find_or_warn(name);
    return i < 0 ? 0.0f : float(states_[std::size_t(i)].time);
}

bool LegacyAnimation::set_time(std::string_view name, float seconds) {
    int i = find_or_warn(name);
    // An unknown name is logged by the lookup alone, as the number is checked only for a known
    // clip.
    if (i < 0 || !finite_or_log("time", seconds)) return false;
    states_[std::size_t(i)].time =
        std::clamp(double(seconds), 0.0, double(defs_[std::size_t(i)].length));
    return true;
}

float LegacyAnimation::speed(std::string_view name) const {
    int i = find_or_warn(name);
    return i < 0 ? 0.0f : states_[std::size_t(i)].speed;
}

bool LegacyAnimation::set_speed(std::string_view name, float speed) {
    int i = find_or_warn(name);
    if (i < 0 || !finite_or_log("speed", speed)) return false;
    // A negative speed plays backwards and 0 holds the clip in place, still enabled.
    states_[std::size_t(i)].speed = speed;
    return true;
}

float LegacyAnimation::length(std::string_view name) const {
    int i = find_or_warn(name);
    return i < 0 ? 0.0f : defs_[std::size_t(i)].length;
}

float LegacyAnimation::weight(std::string_view name) const {
    int i = find_or_warn(name);
    return i < 0 ? 0.0f : states_[std::size_t(i)].weight;
}

bool LegacyAnimation::set_clip_enabled(std::string_view name, bool on) {
    int i = find_or_warn(name);
    if (i < 0) return false;
    ClipState& s = states_[std::size_t(i)];
    s.enabled = on;
    // A halted clip has weight 0 and would lose to any other weighted clip in pose_clip().
    // Switching off here leaves time and weight alone, so unlike stop() it can resume where it
    // was.
    if (on && s.weight <= 0.0f) s.weight = 1.0f;
    return true;
}

const AnimClip* LegacyAnimation::pose_clip() const {
    int best = -1;
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].enabled &&
            (best < 0 || states_[i].weight > states_[std::size_t(best)].weight))
            best = int(i);
    return best < 0 ? nullptr : &defs_[std::size_t(best)];
}

float LegacyAnimation::pose_time() const {
    const AnimClip* c = pose_clip();
    if (!c) return 0.0f;
    // The index is recovered from the pointer's place in defs_, so pose_clip() must return an
    // element of that list and not a copy.
    return float(states_[std::size_t(c - defs_.data())].time / double(c->length));
}

void LegacyAnimation::advance(float seconds) {
    // Negative steps count as 0; running backwards is done through a clip's speed.
    const double dt = std::max(0.0, double(seconds));
    for (std::size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.enabled) continue;
        const AnimClip& c = defs_[i];
        const double len = double(c.length);
        s.time += dt * double(s.speed);
        switch (c.wrap) {
            case AnimClip::Wrap::Loop:
                // floor also wraps reverse play: with length 2, 2.5 becomes 0.5, and -0.5 becomes
                // 1.5 since floor(-0.25) is -1.
                s.time -= std::floor(s.time / len) * len;
                break;
            case AnimClip::Wrap::Clamp:
                // The clip holds its last pose and stays enabled, so is_playing() remains true
                // until it is stopped or faded out.
                s.time = std::clamp(s.time, 0.0, len);
                break;
            case AnimClip::Wrap::Once:
                // The end depends on direction. A clip played backwards from time 0 halts on its
                // first step, so it needs set_time() first.
                if ((s.speed > 0 && s.time >= len) || (s.speed < 0 && s.time <= 0)) {
                    halt(s);
                    continue;
                }
                break;
        }
        if (s.fade_rate > 0) {
            // Fades run on the step's time and are not scaled by the clip's speed.
            const float step = float(dt) * s.fade_rate;
            if (s.weight < s.fade_target)
                s.weight = std::min(s.fade_target, s.weight + step);
            else
                s.weight = std::max(s.fade_target, s.weight - step);
            // The min and max above land exactly on the target, which is what makes this equality
            // test work.
            if (s.weight == s.fade_target) s.fade_rate = 0.0f;
            // The target is checked too, so that a fade-in still at weight 0 after a zero step is
            // not halted.
            if (s.weight <= 0.0f && s.fade_target <= 0.0f) halt(s);
        }
    }
}

void LegacyAnimation::on_enable() {
    if (play_automatically && !is_playing() && !defs_.empty()) play();
}

void LegacyAnimation::start() {
    // Repeats the attempt made on enabling, for clips set only after that. The is_playing() test
    // keeps it from disturbing a clip that already runs.
    if (play_automatically && !is_playing() && !defs_.empty()) play();
}

void LegacyAnimation::update() {
    advance(services().time().delta());
}

}  // namespace engine
