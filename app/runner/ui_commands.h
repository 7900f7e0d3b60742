// The runner's interface commands: `click TARGET` taps a button as a player would, `text
// TARGET` reads a label, `gui-click LABEL` presses the immediate-mode button of that label in
// the next pass, `gui-texts` lists what the last pass drew.
#pragma once

#include "app/runner/command_table.h"

namespace runner {

void add_ui_commands(CommandTable& table);

}  // namespace runner
