// The runner's commands for the script itself: `engine NAME` starts another engine, `on NAME
// COMMAND...` runs one line on it, `help` lists every command.
#pragma once

#include "app/runner/command_table.h"

namespace runner {

void add_engine_commands(CommandTable& table);

}  // namespace runner
