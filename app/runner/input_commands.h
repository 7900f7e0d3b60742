// The runner's input commands: `input axis NAME VALUE` sets an input axis and
// `input key NAME down|up` presses or releases a key, both seen from the next frame on.
#pragma once

#include "app/runner/script_runner.h"
#include "engine/engine.h"

namespace runner {

// Registers the "input" command on `runner`, driving `engine`'s Input.
void add_input_commands(ScriptRunner& runner, engine::Engine& engine);

}  // namespace runner
