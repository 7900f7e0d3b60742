// Hiding a single-player object inside a room.
#include "game/menu/pokud_mp.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"

namespace game {

void PokudMp::start() {
    if (services().prefs().get_int(profile::kSingle) == profile::kGameRoom)
        object().set_active(false);
}

}  // namespace game
