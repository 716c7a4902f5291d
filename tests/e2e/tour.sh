#!/usr/bin/env bash
# The screen tour: `duvessa` in a real window under a private Xvfb, driven by
# real X key and pointer events (xdotool), through the screens a player
# meets, each written as PNG into BUILD_DIR/tour/ (960 x 640, the window)
# and BUILD_DIR/tour/stage/ (480 x 320, the stage):
#   a new game: the title, the intro story in place, the class choice, the
#   class story, floor 1, the map, the inventory with an item's box open,
#   the help over it, the character sheet, the help over the display, the
#   in-game menu;
#   a resumed save of a hero one blow from death on the last floor, a
#   monster beside it: the inventory there, a fight, game over;
#   a resumed save of the last floor with one monster left beside the hero:
#   the last blow, the ending, the victory story in place, the title, the
#   credits.
# The saves are written into the tour's temporary store by tour_prep, from
# the game's own code. Each screen waits on the picture (tour_check.py), and
# these screens check what a player must see: the stories' columns inside
# the stage, nothing of the floor beside the closed inventory, the help's
# labels on their controls. A failed check is reported and the tour goes
# on; the tour fails at its end when any did, and at once when a screen
# never comes.
#   tests/e2e/tour.sh [BUILD_DIR]      (default build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source tests/e2e/lib.sh
E2E_NAME="screen tour"
e2e_under_xvfb "$0" "$build"
e2e_setup "$build" "$build/tour"
prep="$build/tools/tour_prep"
[ -x "$prep" ] || { echo "$E2E_NAME: $prep is missing" >&2; exit 2; }
mkdir -p "$out/stage" "$data/duvessa"

# The whole tour ends within this many seconds, whatever hangs.
LIMIT=170
# The saves' floor: one whose monster can stand beside the hero.
SEED=1
# Colours of the stories' text: the intro's gold, the others' white.
INTRO=ffcd55
WHITE=ffffff
# Pixels of text that show a story (a whole one has thousands).
TEXT=500
# The display's left belt, which the game-over screen and the ending take
# away.
BELT=(0 0 70 320)

check() { python3 tests/e2e/tour_check.py "$@"; }
# The watchdog's sleep holds none of the tour's output, so that a sleep
# left behind keeps no reader of it waiting.
(sleep "$LIMIT" </dev/null >/dev/null 2>&1 && echo "$E2E_NAME: not done within $LIMIT s" >&2 && kill -TERM $$) &
watchdog=$!
trap 'exit 1' TERM
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; kill "$watchdog" 2>/dev/null; rm -rf "$data"' EXIT

# missed WHAT: the tour stops, with the picture shown instead.
missed() {
  screen instead
  fail "$1 did not come (the window showed ${shot%.xwd}.png)"
}

# wait_for WHAT MODE ARGS...: a wait of tour_check.py on the window; the
# tour stops when it runs out.
wait_for() {
  local what=$1
  shift
  check wait "$window" "$@" >/dev/null || missed "$what"
}

# screen NAME: the window as the tour's next picture; sets shot to its dump.
n=0
screen() {
  n=$((n + 1))
  local name
  name=$(printf '%02d-%s' "$n" "$1")
  dump "$name" >/dev/null
  check png "$out/$name.xwd" "$out/$name.png" "$out/stage/$name.png"
  shot="$out/$name.xwd"
  echo "$E2E_NAME: $name"
}

# expect WHAT CHECK ARGS...: a check of tour_check.py; a failure is noted.
faults=()
expect() {
  local what=$1
  shift
  if ! check "$@"; then faults+=("$what"); fi
}

# leave WHAT KEY: the key until the whole picture has changed (a screen
# going), pressed again when a screen that was not ready let it pass.
leave() {
  local i
  for ((i = 0; i < 3; i++)); do
    hold "$2"
    if check wait "$window" away "$shot" 0 0 480 320 3 >/dev/null; then return 0; fi
  done
  missed "$1"
}

# story NAME COLOUR: the story, once its text has risen into view, put in
# place by a key, and checked over three looks a moment apart.
story() {
  wait_for "the $1" colour "$2" "$TEXT" 10
  # The story takes a key only after a moment; a key before it is not
  # counted, the story rises on and the next key puts it in place.
  sleep 0.5
  hold Return
  if ! check wait "$window" steady "$2" "$TEXT" 4 >/dev/null; then
    hold Return
    wait_for "the $1 in place" steady "$2" "$TEXT" 6
  fi
  screen "$1"
  local first=$shot
  sleep 0.3 && dump "$1-b" >/dev/null
  sleep 0.3 && dump "$1-c" >/dev/null
  expect "the $1 lies inside the stage" story "$2" "$first" "$out/$1-b.xwd" "$out/$1-c.xwd"
}

# tap_box NAME: a tap at the centre of a box of the layout.
tap_box() {
  local box
  read -r -a box < <(grep "^$1 " "$out/layout.txt" | cut -d' ' -f2-)
  tap $(((box[0] + box[2]) / 2)) $(((box[1] + box[3]) / 2))
}

# The inventory down with the box of the hero's weapon open (a tap selects
# the item, the next one shows it), then the check beside it.
inventory() {
  hold i
  wait_for "the inventory" still
  tap_box weapon && sleep 0.3 && tap_box weapon
  wait_for "the item's box" still
  screen "$1"
  expect "nothing of the floor beside the closed inventory ($1)" panel "$shot" "$out/layout.txt"
}

# resume SCENE: the game of a prepared save, from the title's first item;
# sets key to the step toward the monster beside the hero.
resume() {
  key=$("$prep" save "$store" "$1" "$SEED")
  start "$out/$1.log"
  wait_for "the title" still
  screen "title-resume"
  leave "the resumed game" Return
  wait_for "the resumed game" still
}

# until_gone WHAT: the step toward the monster until the display's belt has
# gone (game over, or the ending), a few blows at most.
until_gone() {
  local before=$shot i
  for ((i = 0; i < 6; i++)); do
    hold "$key"
    if check wait "$window" away "$before" "${BELT[@]}" 4 >/dev/null; then return 0; fi
  done
  missed "$1"
}

"$prep" layout >"$out/layout.txt"

# A new game.
start "$out/new-game.log"
wait_for "the title" still
screen title
leave "the intro" Return
story intro "$INTRO"
hold Return
wait_for "the class choice" still
screen class-choice
leave "the class story" Return
story class-story "$WHITE"
# The story ends and the game starts.
hold Return
wait_for "the display" away "$shot" "${BELT[@]}"
wait_for "floor 1" still
screen floor-1
hold m
wait_for "the map" still
screen map
hold m
wait_for "the map closed" still
inventory inventory
hold F1
wait_for "the inventory's help" still
screen help-inventory
expect "the inventory help's labels on their controls" labels "$shot" "$out/layout.txt" inventory
hold Escape
wait_for "the inventory again" still
hold i
wait_for "the inventory closed" still
hold c
wait_for "the character sheet" still
screen character
hold c
wait_for "the character sheet closed" still
hold F1
wait_for "the help" still
screen help
expect "the help's labels on their controls" labels "$shot" "$out/layout.txt" hud
hold Escape
wait_for "the help closed" still
hold Escape
wait_for "the in-game menu" still
screen menu
terminate "$out/new-game.log"

# A hero one blow from death: the inventory over the last floor with a
# monster beside the hero, a blow, the monster's answer, game over.
resume death
screen floor-7
inventory inventory-floor-7
hold i
wait_for "the inventory closed" still
hold "$key"
sleep 0.3
screen fight
until_gone "game over"
wait_for "game over" still
screen game-over
terminate "$out/death.log"

# The last monster: the last blow, the ending, the victory, the title, the
# credits.
resume ending
screen floor-7-last
until_gone "the ending"
# The boss walks off a moment before the victory's fade.
sleep 4
screen ending
wait_for "the victory" colour "$WHITE" 1000 20
# The story takes a key only after two seconds.
sleep 1.5
story victory "$WHITE"
hold Return
wait_for "the title" away "$shot" 0 0 480 320 10
wait_for "the title" still
screen title-after
hold Down
sleep 0.3
leave "the credits" Return
wait_for "the credits" still
screen credits
terminate "$out/ending.log"

rm -f "$out"/*.xwd
if [ ${#faults[@]} -gt 0 ]; then
  for f in "${faults[@]}"; do echo "$E2E_NAME: failed: $f" >&2; done
  exit 1
fi
echo "$E2E_NAME: $n screens, every check held"
