#!/bin/sh
# Puts the game in this user's application menu: the desktop entry, started from this
# checkout's release build, and its icon (tools/barkhollow.png, written by bh_make_icon).
# Undo: rm the two files it names.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/release/app/barkhollow"
share="${XDG_DATA_HOME:-$HOME/.local/share}"
if [ ! -x "$bin" ]; then
    echo "install_desktop_entry: build first: cmake --preset release && cmake --build --preset release" >&2
    exit 1
fi
mkdir -p "$share/applications" "$share/icons/hicolor/256x256/apps"
cp "$root/tools/barkhollow.png" "$share/icons/hicolor/256x256/apps/barkhollow.png"
sed "s|^Exec=.*|Exec=\"$bin\"|" "$root/tools/barkhollow.desktop" >"$share/applications/barkhollow.desktop"
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database "$share/applications" || true
fi
echo "installed $share/applications/barkhollow.desktop and $share/icons/hicolor/256x256/apps/barkhollow.png"
