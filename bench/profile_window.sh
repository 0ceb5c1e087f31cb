#!/usr/bin/env bash
# bench/profile_window.sh MAP FROM TO [SEED]: where the every-skill run of MAP spends the frames
# that start between game seconds FROM and TO (run_bench --window), counted by callgrind alone:
# the window's instructions, its frames, and the functions that take the most of it, callees
# included. The count does not move with the machine's load, so two builds compare exactly.
# With --whole-map the run is the whole map from its first wave (BM_EverySkillWholeMap), not the
# 180 game seconds from its third.
#   bench/profile_window.sh 3 120 180                # map 3's last minute of the run from wave 3
#   bench/profile_window.sh --whole-map 3 660 720    # the last whole minute of all of map 3
set -euo pipefail
cd "$(dirname "$0")/.."
bench=EverySkillRun
if [ "${1:-}" = "--whole-map" ]; then
  bench=EverySkillWholeMap
  shift
fi
if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: bench/profile_window.sh [--whole-map] MAP FROM TO [SEED]" >&2
  exit 2
fi
map=$1 from=$2 to=$3 seed=${4:-1}
case "$map" in 1|2|3) ;; *) echo "profile_window: MAP is 1, 2 or 3, not '$map'" >&2; exit 2 ;; esac
./scripts/setup --profile
./scripts/build run_bench >/dev/null
out=$(mktemp -d /tmp/swarmbreak_profile_XXXXXX)
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" --collect-atstart=no \
  --toggle-collect='*WindowFrame*' build/run_bench --seed "$seed" --window "$from" "$to" \
  --benchmark_filter="$bench/$map/" >"$out/run.log" 2>&1 || { cat "$out/run.log" >&2; exit 1; }
if ! grep "went through WindowFrame" "$out/run.log"; then
  echo "profile_window: the run did not report its window (log: $out/run.log)" >&2
  exit 1
fi
# One line per function (callgrind lists a function once per file its inlined code came from).
callgrind_annotate --inclusive=yes "$out/callgrind.out" 2>/dev/null | python3 -c '
import re, sys
seen, shown = set(), 0
for line in sys.stdin:
    m = re.match(r"\s*([0-9,]+) \(\s*([0-9.]+)%\)\s+(.*)", line)
    if not m:
        continue
    count, share, where = m.groups()
    if where.startswith("PROGRAM TOTALS"):
        print("instructions:", count)
        continue
    name = re.sub(r" \[.*$", "", where.split(":", 1)[-1])
    if name in seen or re.search(r"libc_start|below main|benchmark::|BM_EverySkill|EverySkill\(|WindowFrame|^main$|^0x", name):
        continue
    seen.add(name)
    print(f"{count:>15} {share:>6}%  {name[:130]}")
    shown += 1
    if shown == 40:
        break
'
echo "callgrind output kept in $out/callgrind.out"
