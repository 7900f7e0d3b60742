#!/usr/bin/env bash
# Installs what Barkhollow needs, builds it, and runs every test: the release build, a quick
# pass over the benchmarks, and the AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
bash tools/install_deps.sh

echo "== release build and tests"
cmake --preset release
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"

echo "== benchmarks, one short pass (for figures run build/release/bench/bh_bench)"
# The render benchmark needs a display: Xvfb with Mesa's software renderer.
xvfb-run -a -s "-screen 0 1280x720x24" ./build/release/bench/bh_bench --benchmark_min_time=0.01 >/dev/null
echo "benchmarks ran"

echo "== sanitizer build and tests"
cmake --preset asan
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
