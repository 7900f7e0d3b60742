// A level button's stars from the level's stored state.
#include "game/menu/skriptnahvezdy.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"

namespace game {

void skriptnahvezdy::start() {
    // The key is "level" and the group's name as it stands ("level" + "7"); a locked level's
    // 4 shows all three, as the state's number is read as stars.
    const int v = services().prefs().get_int(std::string(profile::kLevelPrefix) + object().name());
    for (std::size_t i = 0; i < hvezdy.size() && int(i) < v && i < 3; ++i)
        if (engine::Object* s = hvezdy[i].get()) s->set_active(true);
}

}  // namespace game
