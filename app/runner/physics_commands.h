// The runner's physics commands: `teleport TARGET DEST [dx dy dz]` puts the body that carries
// TARGET (its character controller or rigid body) where TARGET stands at DEST, an object
// target or `x y z` in metres, shifted by the optional offset.
#pragma once

#include "app/runner/command_table.h"

namespace runner {

void add_physics_commands(CommandTable& table);

}  // namespace runner
