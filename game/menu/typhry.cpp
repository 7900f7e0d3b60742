// Showing a level's objects by game type.
#include "game/menu/typhry.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"

namespace game {

void typhry::awake() {
    // Whatever is stored other than the room's value counts as single-player.
    const bool single = services().prefs().get_int(profile::kSingle) != profile::kGameRoom;
    // A shorter list is accepted, and entries past the third keep the state they have.
    for (std::size_t i = 0; i < obj.size() && i < 3; ++i)
        if (engine::Object* o = obj[i].get()) o->set_active(i < 2 ? single : !single);
}

}  // namespace game
