#!/usr/bin/env bash
# The figures that have a reference, each a ratio against its reference in
# the same run, from medians of at least five repetitions of CPU time:
#   bench/figures.sh [BUILD_DIR]     (default build/)
# The play frame under the dummy video driver and under Xvfb, the hero's
# view along walks, the floor layout, the save, the hero's turn; then the
# start-up bench (bench/startup.sh, five runs). The raw results are left as
# JSON in BUILD_DIR/bench-figures/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out="$build/bench-figures"
mkdir -p "$out"
command -v python3 >/dev/null || { echo "figures: python3 is missing" >&2; exit 2; }

run() { # NAME PROGRAM [ARGS...]
  local name=$1
  shift
  "$@" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.log" 2>&1 ||
    { tail -n 20 "$out/$name.log"; echo "figures: $name failed" >&2; exit 1; }
}
export SDL_AUDIODRIVER=dummy
# The window loops: each run a process of its own (a game made after
# another in one process costs more), alternating the three, five times.
play() { # DRIVER: dummy or xvfb
  local i case
  for ((i = 0; i < 5; i++)); do
    for case in 'PlayFrameSdlLoop/sound:1' 'PlayFrameSdlLoop/sound:0' 'BareSdlLoopReference'; do
      "$build/bench/bench_play_frame" --benchmark_filter="$case" --benchmark_out="$out/play_$1.$i.${case//[:\/]/_}.json" \
        --benchmark_out_format=json >>"$out/play_$1.log" 2>&1 ||
        { tail -n 20 "$out/play_$1.log"; echo "figures: play_$1 failed" >&2; exit 1; }
    done
  done
}
rm -f "$out"/play_*
SDL_VIDEODRIVER=dummy play dummy
export -f play
(unset SDL_VIDEODRIVER; build=$build out=$out scripts/with-xvfb bash -c 'play xvfb')
SDL_VIDEODRIVER=dummy run view "$build/bench/bench_dungeon_fov"
run floor "$build/bench/bench_dungeon"
SDL_VIDEODRIVER=dummy run turns "$build/bench/bench_turns" --benchmark_filter='HeroTurn/repeats|Save'

python3 - "$out" <<'EOF'
import json, sys, os
out = sys.argv[1]

import glob, statistics

def play_medians(driver):
    values = {}
    for path in glob.glob(os.path.join(out, f"play_{driver}.*.json")):
        with open(path) as f:
            for r in json.load(f)["benchmarks"]:
                name = "/".join(p for p in r["run_name"].split("/") if not p.startswith("iterations:"))
                values.setdefault(name, []).append(r["cpu_ms/frame"])
    return {name: statistics.median(v) for name, v in values.items()}

def medians(name):
    with open(os.path.join(out, name + ".json")) as f:
        runs = json.load(f)["benchmarks"]
    # By function name and argument ("BM_PlayFrameSdlLoop/sound:1"), without
    # the repetition and iteration marks.
    keep = lambda part: not part.startswith(("repeats:", "iterations:", "manual_time"))
    return {"/".join(p for p in r["run_name"].split("/") if keep(p)): r
            for r in runs if r.get("aggregate_name") == "median"}

def row(what, ours, ref, unit, target):
    print(f"{what:<58} {ours:10.3f} {ref:10.3f} {unit:<6} {ours / ref:6.2f} x  (target {target})")

print(f"{'figure (medians)':<58} {'ours':>10} {'reference':>10} {'':<6} {'ratio':>6}")
for name, where in (("dummy", "dummy driver"), ("xvfb", "Xvfb")):
    m = play_medians(name)
    bare = m["BM_BareSdlLoopReference"]
    for sound, label in ((0, "sound off"), (1, "music and sound on")):
        ours = m[f"BM_PlayFrameSdlLoop/sound:{sound}"]
        row(f"play frame CPU, {where}, {label}", ours, bare, "ms", "<= 1.2 x" if where == "dummy driver" else "<= 1.05 x")
m = medians("view")
# Manual time: the thread's CPU time of the views alone.
game = m["HeroViewWalk"]
ref = m["LibtcodViewWalk"]
row("hero's view per step of a walk", game["us/step"] * 1e6, ref["us/step"] * 1e6, "us", "<= 1.0 x")
m = medians("floor")
row("floor layout: partition, rooms, corridors", m["BM_FloorLayout"]["cpu_time"], m["BM_FloorLayoutTcod"]["cpu_time"], "us", "<= 1.0 x")
print(f"{'  rooms / corridors per map, ours and reference':<58} {m['BM_FloorLayout']['rooms']:.1f} / {m['BM_FloorLayout']['corridors']:.1f}, {m['BM_FloorLayoutTcod']['rooms']:.1f} / {m['BM_FloorLayoutTcod']['corridors']:.1f}")
print(f"{'  floor doors (scan and draw), apart':<58} {m['BM_FloorDoors']['cpu_time']:10.3f} us")
print(f"{'  whole floor map with doors':<58} {m['BM_GenerateFloor']['cpu_time']:10.3f} us")
m = medians("turns")
for changed, label in ((0, "the same record again"), (1, "a changed record every time")):
    row(f"save vs bare SQLite upsert, {label}", m[f"BM_SaveToStore/changed:{changed}"]["cpu_time"], m[f"BM_SaveBareSqliteUpsert/changed:{changed}"]["cpu_time"], "us", "<= 4 x")
print(f"{'hero turn, 18 monsters hunting (absolute)':<58} {m['BM_HeroTurn']['cpu_time']:10.3f} us   (target <= 80 us)")
EOF
bench/startup.sh "$build" 5 | tail -n 4
