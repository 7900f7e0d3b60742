// The one music player of a run: keeping it through loads, a newly drawn track at start, at every
// load and whenever the source has stopped, the scene's ad objects, and the ad cool-down.
#include "game/ads/music_player.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"

namespace game {

void MusicPlayer::bind(engine::ClassBinder<MusicPlayer>& b) {
    b.field("klipy", &MusicPlayer::klipy)
        .field("reklamy", &MusicPlayer::reklamy)
        .field("Reklama", &MusicPlayer::Reklama)
        .method("reklama", &MusicPlayer::reklama)
        .method("ReklamaFalse", &MusicPlayer::ReklamaFalse)
        .method("test", &MusicPlayer::test);
}

MusicPlayer* MusicPlayer::instance(engine::World& world) {
    // Engines share nothing, so the one player is per world, not per process.
    for (engine::Object* o : world.all_objects())
        if (!o->destroying())
            for (MusicPlayer* m : o->get_components<MusicPlayer>())
                if (!m->duplicate_) return m;
    return nullptr;
}

engine::AudioSource* MusicPlayer::audio() const {
    return object().get_component<engine::AudioSource>();
}

void MusicPlayer::awake() {
    for (engine::Object* o : world().all_objects())
        if (!o->destroying())
            for (MusicPlayer* m : o->get_components<MusicPlayer>())
                if (m != this && !m->duplicate_) {
                    duplicate_ = true;
                    object().destroy();
                    return;
                }
    object().keep_on_load();
    find_ads();
}

void MusicPlayer::start() {
    if (duplicate_) return;
    engine::AudioSource* a = audio();
    if (!a) a = object().add_component<engine::AudioSource>();
    a->set_ignore_listener_volume(true);
    a->loop = true;
    // Before the menu's first start has filled the profile, the fresh profile's volume.
    engine::Prefs& prefs = services().prefs();
    a->set_volume(prefs.has_key(profile::kSetMusic) ? prefs.get_float(profile::kSetMusic)
                                                    : profile::kDefaultMusic);
    if (klipy.size() < std::size_t(kTracks))
        world().log("MusicPlayer on \"" + object().path() + "\": klipy holds " +
                    std::to_string(klipy.size()) + " clips where " + std::to_string(kTracks) +
                    " are expected; " +
                    (klipy.empty() ? std::string("no music plays")
                                   : "drawing from the " + std::to_string(klipy.size())));
    play_drawn();
    keep_testing();
}

void MusicPlayer::on_scene_loaded() {
    if (duplicate_) return;
    keep_testing();
    play_drawn();
    find_ads();
}

void MusicPlayer::reklama() {
    if (Reklama) return;
    Reklama = true;
    invoke("ReklamaFalse", kCoolDown);
}

void MusicPlayer::ReklamaFalse() {
    Reklama = false;
}

void MusicPlayer::test() {
    engine::AudioSource* a = audio();
    if (a && !a->is_playing()) play_drawn();
}

void MusicPlayer::find_ads() {
    // A scene without one leaves its entry empty.
    reklamy.assign(2, engine::ObjectRef());
    reklamy[0] = engine::ObjectRef(world().find_with_tag("chartboost"));
    reklamy[1] = engine::ObjectRef(world().find_with_tag("applovin"));
}

void MusicPlayer::play_drawn() {
    engine::AudioSource* a = audio();
    if (!a || klipy.empty()) return;
    // Six names draw over 0..5; a shorter list (logged at start) over what it has.
    const int last = int(std::min(klipy.size(), std::size_t(kTracks))) - 1;
    a->clip = klipy[std::size_t(services().random().range(0, last))];
    a->play();  // from its start, at the source's own volume
}

void MusicPlayer::keep_testing() {
    cancel_invoke("test");
    invoke_repeating("test", kTestFirst, kTestEvery);
}

}  // namespace game
