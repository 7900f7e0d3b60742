// The runner's interface commands: `click TARGET` taps a button as a player would, `text
// TARGET` reads a label, `gui-click LABEL` presses the immediate-mode button of that label in
// the next pass, `gui-texts` lists what the last pass drew.
#pragma once

#include "app/runner/script_runner.h"
#include "engine/engine.h"

namespace runner {

// Registers click, text, gui-click and gui-texts on `runner`, driving `engine`'s interface.
void add_ui_commands(ScriptRunner& runner, engine::Engine& engine);

}  // namespace runner
