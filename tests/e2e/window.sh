#!/usr/bin/env bash
# The game in a real window: `duvessa` on the SDL host under a private Xvfb,
# driven by real X key events (xdotool). From the title into a new game and
# a few steps, a window dump that must not be blank, then SIGTERM as the end
# of a desktop session sends it: the game must be saved and exit cleanly, and
# the next start must resume it (the save written when that run ends again
# holds the same game). The store lives in a temporary XDG_DATA_HOME.
#   tests/e2e/window.sh [BUILD_DIR]      (default build/)
# The dumps are left as PNG in BUILD_DIR/window-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source tests/e2e/lib.sh
E2E_NAME="window test"
e2e_under_xvfb "$0" "$build"
e2e_setup "$build" "$build/window-test"

# From the title into a new game: "New Game", the stories, the class. The
# stories take a key only after a moment and need one or two, so the key is
# pressed at a slow pace, more often than the longest way needs; once the
# game runs the key only waits a turn. Into the resumed game: "Resume Game".
NEW_GAME_KEYS=(Return Return Return Return Return Return Return Return Return Return)
NEW_GAME_PACE=2
RESUME_KEYS=(Return)
STEP_KEYS=(Right Right Left Left Left Left Down Down Up Up Up Up)

saved_game() {
  python3 - "$store" <<'PY'
import sqlite3, sys
try:
    row = sqlite3.connect(sys.argv[1]).execute("select record from slots where name = 'duvessa'").fetchone()
except sqlite3.Error:
    row = None
print(row[0] if row else "")
PY
}

start "$out/run1.log"
settle

# F2 at the title covers the whole display, with no window manager as well;
# F2 again brings back the window as it was, the stage at twice its size.
dump title >/dev/null
press F2 || fail "F2 did not change the window"
dump fullscreen >/dev/null
python3 tests/e2e/xwd_check.py "$out/fullscreen.xwd" "$out/fullscreen.png" || fail "the full screen is blank"
read -r display_w display_h < <(xdotool getdisplaygeometry)
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH x $HEIGHT" = "$display_w x $display_h" ] || fail "full screen is $WIDTH x $HEIGHT on a $display_w x $display_h display"
press F2 || fail "a second F2 did not change the window"
settle
dump windowed >/dev/null
python3 tests/e2e/xwd_check.py "$out/windowed.xwd" "$out/windowed.png" "$out/title.xwd" ||
  fail "F2 twice did not bring back the window's picture"

# A new game, a few steps, the dump, the session's end.
press "${NEW_GAME_KEYS[0]}" 10 || fail "the title did not answer ${NEW_GAME_KEYS[0]}"
for k in "${NEW_GAME_KEYS[@]:1}"; do
  sleep "$NEW_GAME_PACE"
  hold "$k"
done
settle
dump started >/dev/null
# The picture moves by itself (monsters, torches), so a step is not told
# from it: the saved game below is what shows that a game ran.
for k in "${STEP_KEYS[@]}"; do
  press "$k" 2 || true
done
dump played >/dev/null
python3 tests/e2e/xwd_check.py "$out/played.xwd" "$out/played.png" || fail "the window is blank"
[ -z "$(saved_game)" ] || fail "a game was saved before the session ended"
terminate "$out/run1.log"
first=$(saved_game)
[ -n "$first" ] || fail "SIGTERM did not save the game"

# The next start resumes it.
start "$out/run2.log"
settle
for k in "${RESUME_KEYS[@]}"; do
  press "$k" 10 || fail "the title did not answer $k"
  settle
done
dump resumed >/dev/null
python3 tests/e2e/xwd_check.py "$out/resumed.xwd" "$out/resumed.png" || fail "the resumed window is blank"
terminate "$out/run2.log"
second=$(saved_game)
[ "$second" = "$first" ] || fail "the second run did not resume the saved game"
echo "window test: new game, ${#STEP_KEYS[@]} steps, saved on SIGTERM, resumed at the next start"
