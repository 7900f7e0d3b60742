// Opening a level without the menu (the window's --scene, the play command) the way its level
// button does: the game type "single" = 1 goes into the profile before the level loads.
#pragma once

#include <string_view>

namespace engine {
class Prefs;
}

namespace game {

// Stores "single" = 1 when `scene` is a single-player level (one of the nineteen or the
// Christmas level); any other scene leaves the profile alone. Returns whether it stored it.
bool prepare_level_start(engine::Prefs& prefs, std::string_view scene);

}  // namespace game
