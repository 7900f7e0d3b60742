// The game's component classes, registered with the engine's class database at start-up.
#pragma once

namespace game {

// Registers every component class of the game (idempotent). Throws std::logic_error for a
// duplicate or malformed binding, so that such a build refuses to start.
void register_types();

}  // namespace game
