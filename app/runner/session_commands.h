// The runner's commands for an engine's clock, scene, log and profile: seed, dt, load, frames,
// run, scene, log, timescale and pref.
#pragma once

#include "app/runner/command_table.h"

namespace runner {

void add_session_commands(CommandTable& table);

}  // namespace runner
