// The one music player of a run: keeping it through loads, and its looping music at the
// stored music volume.
#include "game/ads/music_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"

namespace game {

void MusicPlayer::bind(engine::ClassBinder<MusicPlayer>& b) {
    b.field("clip", &MusicPlayer::clip);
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
}

void MusicPlayer::start() {
    if (duplicate_) return;
    engine::AudioSource* a = audio();
    if (!a) a = object().add_component<engine::AudioSource>();
    a->set_ignore_listener_volume(true);
    a->clip = clip;
    a->loop = true;
    // Before the menu's first start has filled the profile, the fresh profile's volume.
    engine::Prefs& prefs = services().prefs();
    a->set_volume(prefs.has_key(profile::kSetMusic) ? prefs.get_float(profile::kSetMusic)
                                                    : profile::kDefaultMusic);
    a->play();
}

}  // namespace game
