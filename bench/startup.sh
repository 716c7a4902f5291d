#!/usr/bin/env bash
# Start-up figures of the game's window beside a bare SDL window of the same
# size, in one run under a private Xvfb, alternating the two programs:
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default build/, 5 runs)
# First frame: wall time from the start of the process until its first frame
# has been shown (the first SDL_RenderPresent has returned, noted by a probe
# preloaded into both programs; the game's is its title menu). Each shows one
# frame and exits (DUVESSA_FRAMES=1); the time to the exit is printed too.
# Memory: peak resident memory over a run of 90 frames (3 s) of each.
# Targets: first frame at most 1.2 times the bare window's median, peak
# memory at most 20 MB above it. Exits 1 when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
if [ -z "${DISPLAY:-}" ] || [ "${STARTUP_UNDER_XVFB:-}" != 1 ]; then
  STARTUP_UNDER_XVFB=1 exec scripts/with-xvfb "$0" "$build" "$runs"
fi
launch="$build/bench/bench_startup_launch"
bare="$build/bench/bench_bare_window"
game="$build/duvessa"
export STARTUP_PROBE; STARTUP_PROBE=$(realpath -m "$build/bench/libbench_first_frame.so")
for f in "$launch" "$bare" "$game" "$STARTUP_PROBE"; do
  [ -x "$f" ] || { echo "startup: $f is missing (build with DUVESSA_BENCH=ON)" >&2; exit 2; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -a bare_ms game_ms bare_exit game_exit bare_kb game_kb
# One unmeasured start of each so that the file cache is warm for both.
"$launch" "$bare" 1 >/dev/null
DUVESSA_FRAMES=1 "$launch" "$game" >/dev/null 2>&1
for ((i = 0; i < runs; i++)); do
  out=$("$launch" "$bare" 1); bare_ms+=("$(field first_ms <<<"$out")"); bare_exit+=("$(field " ms" <<<"$out")")
  out=$(DUVESSA_FRAMES=1 "$launch" "$game" 2>/dev/null); game_ms+=("$(field first_ms <<<"$out")")
  game_exit+=("$(field " ms" <<<"$out")")
  grep -q "status=0" <<<"$out" || { echo "startup: the game failed: $out" >&2; exit 1; }
  [ -n "${game_ms[-1]}" ] && [ -n "${bare_ms[-1]}" ] || { echo "startup: no first frame was noted" >&2; exit 1; }
  out=$("$launch" "$bare" 90); bare_kb+=("$(field rss_kb <<<"$out")")
  out=$(DUVESSA_FRAMES=90 "$launch" "$game" 2>/dev/null); game_kb+=("$(field rss_kb <<<"$out")")
done

bm=$(printf '%s\n' "${bare_ms[@]}" | median)
gm=$(printf '%s\n' "${game_ms[@]}" | median)
bk=$(printf '%s\n' "${bare_kb[@]}" | median)
gk=$(printf '%s\n' "${game_kb[@]}" | median)
be=$(printf '%s\n' "${bare_exit[@]}" | median)
ge=$(printf '%s\n' "${game_exit[@]}" | median)
echo "first frame ms, bare window: ${bare_ms[*]}"
echo "first frame ms, game:        ${game_ms[*]}"
echo "to exit ms, bare window:     ${bare_exit[*]}"
echo "to exit ms, game:            ${game_exit[*]}"
echo "peak RSS kB, bare window:    ${bare_kb[*]}"
echo "peak RSS kB, game:           ${game_kb[*]}"
awk -v bm="$bm" -v gm="$gm" -v bk="$bk" -v gk="$gk" -v be="$be" -v ge="$ge" 'BEGIN {
  ratio = gm / bm; extra = (gk - bk) / 1024
  printf "median first frame: game %.1f ms, bare %.1f ms, ratio %.2f (target <= 1.20)\n", gm, bm, ratio
  printf "median to exit: game %.1f ms, bare %.1f ms, ratio %.2f\n", ge, be, ge / be
  printf "median peak RSS: game %.1f MB, bare %.1f MB, %+.1f MB (target <= +20)\n", gk / 1024, bk / 1024, extra
  exit (ratio <= 1.2 && extra <= 20) ? 0 : 1
}'
