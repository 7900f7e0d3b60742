// The runner's input commands: `input axis NAME VALUE` sets an input axis and
// `input key NAME down|up` presses or releases a key, both seen from the next frame on.
#pragma once

#include "app/runner/command_table.h"

namespace runner {

void add_input_commands(CommandTable& table);

}  // namespace runner
