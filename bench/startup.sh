#!/usr/bin/env bash
# Start-up and memory figures of the game's window beside a bare SDL window
# of the same size, in one run under a private Xvfb, alternating the two
# programs:
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default build/, 5 runs)
# First frame: wall time from the start of the process until the first
# presented frame that is not all black, that is whose picture has a pixel
# with a colour channel above 4 of 255 (the title fades in from black, so
# its first present is black), against the bare window's first present
# (SDL_RenderPresent has returned; both noted by a probe preloaded into
# both programs). Each shows its frames and exits (DUVESSA_FRAMES=10 for the
# game); the time to the exit is printed too.
# Memory: peak resident memory of the game over 90 frames (3 s) of the
# title, and after playing into the second floor through the window's own
# input: a save made by the game's code (bench_prepared_save) with the hero
# on the first floor's stairs, "Resume Game" and the wait key pressed as
# real X key events (xdotool) until the store's autosave says floor 2, a
# few steps there, then the end of the session (SIGTERM). Both against the
# bare window's peak over 90 frames. 1 MiB = 1024 KiB.
# Targets: first frame at most 1.15 times the bare window's median, peak
# memory at most 16 MiB above it at the title and 24 MiB in play; each is
# reported as met or MISSED. Exits 1 only when a figure could not be taken.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
if [ -z "${DISPLAY:-}" ] || [ "${STARTUP_UNDER_XVFB:-}" != 1 ]; then
  STARTUP_UNDER_XVFB=1 exec scripts/with-xvfb "$0" "$build" "$runs"
fi
launch="$build/bench/bench_startup_launch"
bare="$build/bench/bench_bare_window"
prepare="$build/bench/bench_prepared_save"
game="$build/duvessa"
export STARTUP_PROBE; STARTUP_PROBE=$(realpath -m "$build/bench/libbench_first_frame.so")
for f in "$launch" "$bare" "$prepare" "$game" "$STARTUP_PROBE"; do
  [ -x "$f" ] || { echo "startup: $f is missing (build with DUVESSA_BENCH=ON)" >&2; exit 2; }
done
command -v xdotool >/dev/null || { echo "startup: xdotool is missing (scripts/setup)" >&2; exit 2; }
data=$(mktemp -d)
launcher=""
trap '[ -n "$launcher" ] && kill -KILL "$launcher" 2>/dev/null; rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

fail() { echo "startup: $*" >&2; exit 1; }
field() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# A key held for a few frames, as a hand presses it: the game reads the
# held keys once a frame.
hold() { xdotool keydown "$1" && sleep 0.15 && xdotool keyup "$1"; }

# The game from the prepared save into the second floor; prints the
# launcher's line.
play_to_floor_two() {
  local home="$data/play$1" mark floor="" i child
  mkdir -p "$home"
  mark="$home/frames"
  XDG_DATA_HOME="$home" "$prepare" write 7 || fail "the prepared save was not written"
  XDG_DATA_HOME="$home" STARTUP_FIRST_FRAME_FILE="$mark" "$launch" "$game" >"$home/launch.out" 2>"$home/game.log" &
  launcher=$!
  for ((i = 0; i < 300; i++)); do
    grep -q '^lit' "$mark" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '^lit' "$mark" || fail "the game showed no title"
  window=$(timeout 20 xdotool search --sync --name '^Duvessa$' | head -1) || fail "no game window"
  xdotool windowfocus --sync "$window"
  # Return: "Resume Game" on the title, then on the resumed floor a wait on
  # the stairs, which takes them; the autosave of the new floor ends it.
  for ((i = 0; i < 40; i++)); do
    hold Return
    sleep 1
    floor=$(XDG_DATA_HOME="$home" "$prepare" floor 2>/dev/null || true)
    [ "$floor" = 2 ] && break
  done
  [ "$floor" = 2 ] || fail "the game did not reach the second floor (the save says: ${floor:-nothing})"
  for key in Right Right Left Left Down Down Up Up; do
    hold "$key"
    sleep 0.3
  done
  sleep 2
  child=$(pgrep -P "$launcher" | head -1) || fail "the game ended early"
  kill -TERM "$child"
  wait "$launcher"
  launcher=""
  cat "$home/launch.out"
}

declare -a bare_ms game_ms bare_exit game_exit bare_kb game_kb play_kb
# One unmeasured start of each so that the file cache is warm for both.
"$launch" "$bare" 1 >/dev/null
DUVESSA_FRAMES=10 "$launch" "$game" >/dev/null 2>&1
for ((i = 0; i < runs; i++)); do
  out=$("$launch" "$bare" 1); bare_ms+=("$(field first_ms <<<"$out")"); bare_exit+=("$(field " ms" <<<"$out")")
  out=$(DUVESSA_FRAMES=10 "$launch" "$game" 2>/dev/null); game_ms+=("$(field lit_ms <<<"$out")")
  game_exit+=("$(field " ms" <<<"$out")")
  grep -q "status=0" <<<"$out" || fail "the game failed: $out"
  [ "${game_ms[-1]}" != -1.0 ] && [ "${bare_ms[-1]}" != -1.0 ] || fail "no first frame was noted: $out"
  out=$("$launch" "$bare" 90); bare_kb+=("$(field rss_kb <<<"$out")")
  out=$(DUVESSA_FRAMES=90 "$launch" "$game" 2>/dev/null); game_kb+=("$(field rss_kb <<<"$out")")
  out=$(play_to_floor_two "$i"); play_kb+=("$(field rss_kb <<<"$out")")
  grep -q "status=0" <<<"$out" || fail "the game in play failed: $out"
done

bm=$(printf '%s\n' "${bare_ms[@]}" | median)
gm=$(printf '%s\n' "${game_ms[@]}" | median)
bk=$(printf '%s\n' "${bare_kb[@]}" | median)
gk=$(printf '%s\n' "${game_kb[@]}" | median)
pk=$(printf '%s\n' "${play_kb[@]}" | median)
be=$(printf '%s\n' "${bare_exit[@]}" | median)
ge=$(printf '%s\n' "${game_exit[@]}" | median)
echo "first frame ms, bare window:          ${bare_ms[*]}"
echo "first lit frame ms, game:             ${game_ms[*]}"
echo "to exit ms, bare window (1 frame):    ${bare_exit[*]}"
echo "to exit ms, game (10 frames):         ${game_exit[*]}"
echo "peak RSS KiB, bare window:            ${bare_kb[*]}"
echo "peak RSS KiB, game at the title:      ${game_kb[*]}"
echo "peak RSS KiB, game into floor 2:      ${play_kb[*]}"
awk -v bm="$bm" -v gm="$gm" -v bk="$bk" -v gk="$gk" -v pk="$pk" -v be="$be" -v ge="$ge" 'BEGIN {
  ratio = gm / bm; title = (gk - bk) / 1024; play = (pk - bk) / 1024
  verdict = "met"; if (ratio > 1.15) verdict = "MISSED"
  printf "median first frame not all black: game %.1f ms, bare first present %.1f ms, ratio %.2f (target <= 1.15: %s)\n", gm, bm, ratio, verdict
  printf "median to exit: game %.1f ms, bare %.1f ms\n", ge, be
  verdict = "met"; if (title > 16) verdict = "MISSED"
  printf "median peak RSS at the title: game %.1f MiB, bare %.1f MiB, %+.1f MiB (target <= +16: %s)\n", gk / 1024, bk / 1024, title, verdict
  verdict = "met"; if (play > 24) verdict = "MISSED"
  printf "median peak RSS into floor 2: game %.1f MiB, bare %.1f MiB, %+.1f MiB (target <= +24: %s)\n", pk / 1024, bk / 1024, play, verdict
}'
