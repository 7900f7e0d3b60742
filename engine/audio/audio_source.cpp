// Audio source playback and its clock-kept lifetimes.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// Plays clips for one component by asking Audio for a voice and keeping its own record of when
// each voice began, how long it lasts and at what scale. play() and play_one_shot() both go
// through start(), which refuses disabled sources and unknown clips before filling the record.
// Whether something sounds is worked out from those records and the unscaled clock, not from the
// device. Volume changes go through refresh_volumes(), which pushes them to the voices on record.
// Disabling or destroying the component ends them all.
void AudioSource::bind(ClassBinder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .checked_property("volume", &AudioSource::volume, &AudioSource::set_volume_checked)
        .property("ignore_listener_volume", &AudioSource::ignore_listener_volume,
                  &AudioSource::set_ignore_listener_volume)
        .property("playing", &AudioSource::playing)
        .property("time", &AudioSource::time)
        .property("sounding", &AudioSource::sounding)
        .method("play", &AudioSource::play)
        .method("play_one_shot", &AudioSource::play_one_shot_named)
        .method("stop", &AudioSource::stop)
        .check(&AudioSource::check_fields);
}

bool AudioSource::check_fields(std::string& field, std::string& error) const {
    if (clip.empty() || !world().has_engine() || services().audio().has_clip(clip)) return true;
    field = "clip";
    error = "no sound clip \"" + clip + "\"";
    return false;
}

// With no engine the clock stays at 0; start() refuses there too, so no voice is recorded against
// that time.
int64_t AudioSource::now_us() const {
    return world().has_engine() ? services().time().unscaled_time_us() : 0;
}

void AudioSource::set_volume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    refresh_volumes();
}

bool AudioSource::set_volume_checked(float volume, std::string& error) {
    // Written as a negated range test so that not-a-number, which fails both comparisons, is
    // refused here; set_volume() would silently ignore it.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        error = "the volume runs from 0 to 1";
        return false;
    }
    set_volume(volume);
    return true;
}

void AudioSource::set_ignore_listener_volume(bool on) {
    ignore_listener_ = on;
    refresh_volumes();
}

// Each voice keeps its own scale, so a source at 0.5 with a one-shot scaled 0.4 sends 0.2.
// Finished one-shots may still be listed; Audio ignores their ids.
void AudioSource::refresh_volumes() {
    if (!world().has_engine()) return;
    Audio& audio = services().audio();
    if (main_.id) audio.set_voice_volume(main_.id, volume_ * main_.scale, ignore_listener_);
    for (const Voice& v : one_shots_)
        audio.set_voice_volume(v.id, volume_ * v.scale, ignore_listener_);
}

bool AudioSource::start(std::string_view clip_name, float scale, bool looping, Voice& out) {
    if (!world().has_engine()) return false;  // a bare world (tests) has no sound at all
    // Not active_and_enabled(): a neighbour's awake may play it before its own on_enable.
    if (!enabled() || !object().active_in_hierarchy() || object().destroying()) {
        world().log("AudioSource on \"" + object().path() + "\": cannot play while disabled");
        return false;
    }
    Audio& audio = services().audio();
    if (!audio.has_clip(clip_name)) {
        world().log("AudioSource on \"" + object().path() + "\": no clip \"" +
                    std::string(clip_name) + "\"");
        return false;
    }
    // out is written only past every check, so a caller's blank Voice stays blank on failure.
    out.id = audio.start_voice(clip_name, volume_ * scale, looping, ignore_listener_);
    out.clip = std::string(clip_name);
    out.start_us = now_us();
    out.length_us = seconds_to_us(audio.clip_length(clip_name));
    out.loop = looping;
    out.scale = scale;
    return true;
}

void AudioSource::play() {
    if (main_.id && world().has_engine()) services().audio().stop_voice(main_.id);
    // Cleared before the start so that a refused one leaves id 0, which reads as not playing,
    // rather than the stopped voice's times.
    main_ = Voice{};
    start(clip, 1.0f, loop, main_);
}

void AudioSource::play_one_shot(std::string_view clip_name, float volume_scale) {
    const int64_t now = now_us();
    // Ended one-shots leave the list only here and in stop(); the const queries just skip them.
    // Pruning at each new shot keeps the list from growing.
    std::erase_if(one_shots_, [now](const Voice& v) { return !v.sounding(now); });
    Voice v;
    const float scale = std::isnan(volume_scale) ? 1.0f : std::clamp(volume_scale, 0.0f, 1.0f);
    if (start(clip_name, scale, false, v)) one_shots_.push_back(v);
}

void AudioSource::stop() {
    if (!world().has_engine()) return;
    Audio& audio = services().audio();
    if (main_.id) audio.stop_voice(main_.id);
    main_ = Voice{};
    for (const Voice& v : one_shots_)
        audio.stop_voice(v.id);
    one_shots_.clear();
}

bool AudioSource::is_playing() const {
    if (!main_.id && one_shots_.empty()) return false;
    const int64_t now = now_us();
    return main_.sounding(now) || one_shots_playing() > 0;
}

int AudioSource::one_shots_playing() const {
    if (one_shots_.empty()) return 0;
    const int64_t now = now_us();
    return int(std::count_if(one_shots_.begin(), one_shots_.end(),
                             [now](const Voice& v) { return v.sounding(now); }));
}

std::vector<std::string> AudioSource::sounding() const {
    const int64_t now = now_us();
    std::vector<std::string> out;
    if (main_.sounding(now)) out.push_back(main_.clip);
    for (const Voice& v : one_shots_)
        if (v.sounding(now)) out.push_back(v.clip);
    return out;
}

float AudioSource::time() const {
    const int64_t now = now_us();
    // A looping voice counts as sounding even at length 0, so the length test protects the modulo
    // below. A 1 s loop begun 2.5 s ago reads 0.5.
    if (!main_.sounding(now) || main_.length_us <= 0) return 0.0f;
    const int64_t t = now - main_.start_us;
    return float(double(main_.loop ? t % main_.length_us : t) * 1e-6);
}

float AudioSource::effective_volume() const {
    if (!world().has_engine()) return volume_;
    return services().audio().gain(volume_, ignore_listener_);
}

void AudioSource::on_enable() {
    if (play_on_awake && !clip.empty()) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::on_destroy() {
    stop();
}

}  // namespace engine
