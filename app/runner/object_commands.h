// The runner's commands for objects and their fields: call, send, get, set, shown, find, tagged
// and having.
#pragma once

#include "app/runner/command_table.h"

namespace runner {

void add_object_commands(CommandTable& table);

}  // namespace runner
