// The runner's physics commands: `teleport TARGET DEST [dx dy dz]` puts the body that carries
// TARGET (its character controller or rigid body) where TARGET stands at DEST, an object
// target or `x y z` in metres, shifted by the optional offset.
#pragma once

#include "app/runner/script_runner.h"
#include "engine/engine.h"

namespace runner {

// Registers the "teleport" command on `runner`, moving bodies of `engine`'s physics world.
void add_physics_commands(ScriptRunner& runner, engine::Engine& engine);

}  // namespace runner
