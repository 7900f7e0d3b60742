// The runner's `rooms` command: an engine's seat in the room service (connect, lobby, rooms,
// properties, calls, streams, objects, the level, pause), what reached it, and waiting for it.
#pragma once

#include "app/runner/command_table.h"

namespace runner {

void add_room_commands(CommandTable& table);

}  // namespace runner
