// A level opened from outside the menu plays as a single-player level, as from its button.
#include "game/profile/level_start.h"

#include "engine/prefs/prefs.h"
#include "game/profile/level_catalogue.h"
#include "game/profile/profile_keys.h"

namespace game {

bool prepare_level_start(engine::Prefs& prefs, std::string_view scene) {
    if (!levels::is_single_player_level(scene)) return false;
    prefs.set_int(profile::kSingle, profile::kGameSingle);
    return true;
}

}  // namespace game
