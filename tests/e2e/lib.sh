# The real-window tests' common part, sourced by window.sh and tour.sh: the
# private Xvfb, the game started in a temporary store, window dumps, keys
# and pointer presses as X events (xdotool), and the waits between them.
# The sourcing script sets E2E_NAME (its name in messages) before it calls
# e2e_setup.

# Runs the calling script again under a private Xvfb unless it already runs
# under one: e2e_under_xvfb "$0" "$@" at the top of the script.
e2e_under_xvfb() {
  if [ "${E2E_UNDER_XVFB:-}" != 1 ]; then
    E2E_UNDER_XVFB=1 exec scripts/with-xvfb "$@"
  fi
}

fail() {
  echo "$E2E_NAME: $*" >&2
  exit 1
}

# e2e_setup BUILD_DIR OUT_DIR: the game and the tools present, OUT_DIR made
# empty, and the store in a temporary XDG_DATA_HOME removed at the end.
# Sets game, out, data, store.
e2e_setup() {
  game="$1/duvessa"
  out="$2"
  [ -x "$game" ] || { echo "$E2E_NAME: $game is missing" >&2; exit 2; }
  for tool in xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "$E2E_NAME: $tool is missing (scripts/setup)" >&2; exit 2; }
  done
  rm -rf "$out" && mkdir -p "$out"
  data=$(mktemp -d)
  pid=""
  trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$data"' EXIT
  # No byte-code beside the scripts.
  export XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy PYTHONDONTWRITEBYTECODE=1
  unset SDL_VIDEODRIVER
  store="$data/duvessa/store.sqlite"
}

# start LOG: the game in its window, focused; its output into LOG.
start() {
  "$game" >"$1" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Duvessa$' | head -1) || fail "no window appeared"
  xdotool windowfocus --sync "$window"
}

# dump NAME: the window into OUT/NAME.xwd; prints the dump's digest.
dump() {
  xwd -id "$window" -silent >"$out/$1.xwd" && sum=$(md5sum <"$out/$1.xwd") && echo "$sum"
}

# A key held for a few frames, as a hand presses it: the game reads the
# held keys once a frame.
hold() { xdotool keydown "$1" && sleep 0.15 && xdotool keyup "$1"; }

# tap X Y: a pointer press and release at a point of the 480 x 320 stage,
# which fills the 960 x 640 window at twice its size.
tap() {
  xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2)) && xdotool mousedown 1 && sleep 0.15 &&
    xdotool mouseup 1
}

# Presses a key, then waits up to SECONDS (default 5) for the window to
# change; true when it did. Then a moment for the step or the fade to end.
press() {
  local before after i
  before=$(dump press)
  hold "$1"
  for ((i = 0; i < ${2:-5} * 10; i++)); do
    sleep 0.1
    after=$(dump press)
    if [ "$after" != "$before" ]; then
      sleep 0.4
      return 0
    fi
  done
  return 1
}

# Waits until the window has shown the same picture for a second (intros and
# fades done), at most 6 s: a screen that never stops moving (the title's
# torches, the floor's monsters) passes too. The longest fade is a second.
settle() {
  local last now same=0 i
  last=$(dump settle)
  for ((i = 0; i < 60 && same < 10; i++)); do
    sleep 0.1
    now=$(dump settle)
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; last=$now; fi
  done
}

# terminate LOG: SIGTERM, as the end of a desktop session sends it; the game
# must end cleanly within 10 s.
terminate() {
  kill -TERM "$pid"
  local rc=0
  timeout 10 tail --pid="$pid" -f /dev/null || fail "the game did not end within 10 s of SIGTERM"
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" = 0 ] || { cat "$1" >&2; fail "the game ended with status $rc on SIGTERM"; }
}
