#!/usr/bin/env bash
# Writes docs/levels.png, the contact sheet of every level: each scene of the catalogue that is
# a level (not a placeholder) shot in the window as a new player first sees it, a second in,
# and the shots put on one sheet by bh_contact_sheet, captioned with their scene names.
#   bash tools/make_level_sheet.sh [OUT.png]      (build the release preset first)
# The shots are kept in $KEEP when it is set (to look at one whole).
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/barkhollow
sheet=build/release/app/bh_contact_sheet
for t in "$game" "$sheet"; do
  [ -x "$t" ] || { echo "make_level_sheet: build the release preset first ($t)" >&2; exit 1; }
done
out=${1:-docs/levels.png}
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

levels=(dum1 dum2 dum3 dum4 dum5 dum6 dum7 dum1MPZahrada market kancelare _dum1 _dum2 _dum3 _dum4
        _dum5 _dum6 _dum7 _dum8 _dum9 Vanoce_level dum1MP)
args=()
for scene in "${levels[@]}"; do
  file=$(python3 -c 'import json,sys; print(json.load(open("scenes/catalogue.json"))["scenes"].get(sys.argv[1], ""))' "$scene")
  [ -n "$file" ] && [ "$file" != placeholder_level.json ] || continue
  LP_NUM_THREADS=${LP_NUM_THREADS:-2} xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --scene "$scene" --profile "$work/profile.db" --screenshot "$work/$scene.png" \
    --frame-time 0.0166667 --after 1 >/dev/null 2>&1 || { echo "make_level_sheet: no shot of $scene" >&2; exit 1; }
  args+=("$work/$scene.png=$scene")
done
"$sheet" "$out" --columns 5 --width 256 "${args[@]}"
