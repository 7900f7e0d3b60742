#!/usr/bin/env bash
# Installs what Barkhollow needs, builds it, and starts it. Until the window arrives, the game
# starts as the headless runner on the demo scenario. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target barkhollow
if [ $# -eq 0 ]; then
  set -- --headless --script scenes/demo.script
fi
exec ./build/release/app/barkhollow "$@"
