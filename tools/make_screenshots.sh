#!/usr/bin/env bash
# Writes the README's menu screenshots with the game's own --screenshot under Xvfb: the main
# screen in the default language, in Russian and in French (docs/menu*.png), and the wardrobe's
# close-up with glasses browsed and a hat worn (docs/wardrobe_closeup.png, reached by clicks),
# the rewarded card the "+250" button brings up (docs/rewarded_card.png), the wardrobe's contact
# sheet (docs/wardrobe.png), the puppy in three outfits (docs/puppy_*.png) and the levels' contact
# sheet (docs/levels.png, tools/make_level_sheet.sh).
#   bash tools/make_screenshots.sh            (build the release preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/barkhollow
[ -x "$game" ] || { echo "make_screenshots: build the release preset first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A returning player's profile: the first start done, no language window, some coins.
profile() {  # NAME LANGUAGE [more runner lines]
  local db="$work/$1.db"
  printf 'load menu\npref set languageOkno int 0\npref set coins int 1250\npref set language int %s\n%s\n' \
    "$2" "${3:-}" | "$game" --headless --profile "$db" --script - >/dev/null 2>&1
  echo "$db"
}

shot() {  # PROFILE OUT.png
  xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --scene menu --profile "$1" --screenshot "$2" --frame-time 0.0166667 --after 2.4 >/dev/null 2>&1
  echo "wrote $2"
}

shot "$(profile default 0)" docs/menu.png
shot "$(profile russian 1)" docs/menu_ru.png
shot "$(profile french 9)" docs/menu_fr.png

# The wardrobe: hat 3 bought and worn, then the glasses category (the camera's close-up) and
# two steps right, clicked where the 1280 x 720 window has them.
db=$(profile wardrobe 0 "pref set cepice3 int 1
pref set cepice int 3")
cat > "$work/click.sh" <<EOF
"$game" --scene menu --profile "$db" --screenshot docs/wardrobe_closeup.png --after 5 >/dev/null 2>&1 &
game=\$!
window=\$(xdotool search --sync --name Barkhollow | head -1)
sleep 1
xdotool mousemove --window "\$window" 530 660 click 1   # GLASSES in the category row
sleep 1.6                                               # the close-up flies in
for _ in 1 2; do xdotool mousemove --window "\$window" 890 360 click 1; sleep 0.3; done
wait \$game
EOF
xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/click.sh"
echo "wrote docs/wardrobe_closeup.png"

# The rewarded card over the menu: the "+250" button under the coin counter, clicked.
db=$(profile reward 0)
cat > "$work/reward.sh" <<EOF2
"$game" --scene menu --profile "$db" --screenshot docs/rewarded_card.png --after 3.5 >/dev/null 2>&1 &
game=\$!
window=\$(xdotool search --sync --name Barkhollow | head -1)
sleep 1
xdotool mousemove --window "\$window" 1131 129 click 1   # +250 under the coin counter
wait \$game
EOF2
xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/reward.sh"
echo "wrote docs/rewarded_card.png"

# Every coat and accessory on the pet, and three outfits (coat, hat, glasses, flag, collar,
# pendant) close up, from the wardrobe's photo booth.
sheet=build/release/app/bh_wardrobe_sheet
xvfb-run -a -s "-screen 0 1280x720x24" "$sheet" docs/wardrobe.png
for outfit in "party 0,1,1,0,1,1" "explorer 4,8,5,10,2,0" "royal 2,7,3,0,4,4"; do
  xvfb-run -a -s "-screen 0 1280x720x24" "$sheet" "docs/puppy_${outfit% *}.png" --outfit "${outfit#* }"
done

# Every level on one sheet (docs/levels.png).
bash tools/make_level_sheet.sh
