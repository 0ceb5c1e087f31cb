#!/bin/sh
# Plays 20 seeded invulnerable autopilot runs of each map from its third wave with two builds of
# the game and prints, per map and build, the mean and spread of kills, level and wave reached:
# a change to how the physics computes must leave them within their spread.
#   bench/compare_seeds.sh OLD_SWARMBREAK NEW_SWARMBREAK [SECONDS]
set -eu
old=$1
new=$2
seconds=${3:-180}
out=$(mktemp -d /tmp/swarmbreak_seeds_XXXXXX)
for tag in old new; do
    bin=$old
    [ "$tag" = new ] && bin=$new
    for m in 1 2 3; do for s in $(seq 1 20); do echo "$tag $bin $m $s"; done; done
done | xargs -P4 -n4 sh -c '"$1" --headless --skip-intro --invulnerable --autopilot --map "$2" --wave 3 \
    --max-seconds '"$seconds"' --seed "$3" --data-dir "'"$out"'/d_$0_$2_$3" --report "'"$out"'/$0_$2_$3.json" \
    >/dev/null 2>&1'
python3 - "$out" <<'PY'
import json, statistics as st, sys
out = sys.argv[1]
print("map build  kills         level      wave")
for m in (1, 2, 3):
    for tag in ("old", "new"):
        rs = [json.load(open(f"{out}/{tag}_{m}_{s}.json")) for s in range(1, 21)]
        cols = []
        for k in ("kills", "level", "waveReached"):
            v = [r[k] for r in rs]
            cols.append(f"{st.mean(v):6.1f} ± {st.stdev(v):5.1f}")
        print(f"{m}   {tag}   " + "  ".join(cols))
PY
rm -rf "$out"
