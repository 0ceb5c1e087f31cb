#!/bin/sh
# Hunts for work a run nobody watches leaves out but a rule reads after all: records RUNS headless
# runs doing the picture's work (--as-watched) on uneven steps, spread over the three maps, and
# replays each as usual, unwatched. Every replay must match its recording; the first line of any
# that does not names the frame to look at.
#   bench/unseen_sweep.sh [SWARMBREAK] [RUNS] [SECONDS]
set -eu
bin=${1:-build/swarmbreak}
runs=${2:-30}
seconds=${3:-300}
out=$(mktemp -d /tmp/swarmbreak_unseen_XXXXXX)
seq 1 "$runs" | xargs -P"$(nproc)" -I{} sh -c '
    s={}; m=$(( s % 3 + 1 )); d="'"$out"'/d$s"
    mkdir -p "$d" && echo "{\"mode\": \"fill\", \"videoSeconds\": 3}" > "$d/videos.json"
    extra=""; [ $(( s % 4 )) -eq 0 ] || extra=--invulnerable
    "'"$bin"'" --headless --as-watched --uneven-steps "$s" --skip-intro --autopilot $extra --map $m \
        --speed 6 --max-seconds '"$seconds"' --data-dir "$d" --record "$d/run.rec" >/dev/null 2>&1
    if "'"$bin"'" --headless --replay "$d/run.rec" --replay-check >"$d/replay.txt" 2>&1; then
        echo "steps $s map $m: matches"
    else
        echo "steps $s map $m: $(grep -m1 "^Replay of" "$d/replay.txt" | sed "s/.*; //")"
    fi' | sort -n -k2
rm -rf "$out"
