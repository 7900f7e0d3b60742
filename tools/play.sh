#!/usr/bin/env bash
# Installs what Barkhollow needs, builds it, and starts it in a window at the start screen,
# which brings up the main menu. Extra arguments go to the game instead, e.g.
#   bash tools/play.sh --scene sandbox --quality 5
#   bash tools/play.sh --headless --script scenes/demo.script   (the headless demo scenario)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target barkhollow
if [ $# -eq 0 ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "play: no display; running the headless demo (start with --headless --script to choose)" >&2
    set -- --headless --script scenes/demo.script
  fi
fi
exec ./build/release/app/barkhollow "$@"
