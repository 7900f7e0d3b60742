// Running the real game in a window under its own X server (xvfb-run), for the window tests:
// its exit status, what it wrote to stderr, and whether a tool is installed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

bool on_path(const std::string& tool);

// Runs the game with `game_args` (after --data `data` and --profile in `dir`) under xvfb-run
// at 1280 x 720; returns its exit status, -1 when it hung (killed after two minutes) or could
// not start. With `keys`, a shell line run beside the game (xdotool against its window).
// Its stderr goes to `dir`/stderr.txt.
int run_in_window(const std::filesystem::path& dir, const std::vector<std::string>& game_args,
                  const std::string& keys, const std::filesystem::path& data);

std::string window_stderr(const std::filesystem::path& dir);

}  // namespace testkit
