#!/usr/bin/env bash
# Installs the Debian 12 packages Barkhollow builds and tests with. Idempotent:
# packages already present are left alone; runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libbullet-dev
  libimgui-dev libepoxy-dev libstb-dev fonts-wqy-microhei
  fonts-comfortaa  # the rounded title face (Latin with accents, Cyrillic); optional at run time
  xvfb xauth libgl1-mesa-dri xdotool
  libsystemd-dev dbus-daemon
  librecast-dev  # navigation meshes (Recast), paths (Detour) and crowd steering (DetourCrowd)
  libenet-dev  # the room service's transport (server, client, the engine's network host)
  clang-14 libclang-rt-14-dev  # the room protocol's fuzz target (libFuzzer); skipped without them
  iproute2 nftables vde2  # the room tests' lossy, slow link (namespaces, loss, delay); skipped without them
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install_deps: all ${#packages[@]} packages already installed"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install_deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
