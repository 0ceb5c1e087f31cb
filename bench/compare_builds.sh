#!/bin/sh
# Plays each map whole with every skill owned (run_bench's EverySkillWholeMap) with two builds of
# run_bench, one after the other, round after round, and prints both builds' slowest minute and
# whole run with the new/old ratios of the same round. It also says whether the two builds played
# the same course (enemies, kills, bodies and the character's position every 10 game seconds):
# a change meant to be exact must leave it the same.
#   bench/compare_builds.sh OLD_RUN_BENCH NEW_RUN_BENCH [ROUNDS] [SEED]
# For instance, the allocator against the C library's:
#   cmake -S . -B build-libc -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWARMBREAK_JEMALLOC=OFF
#   ninja -C build-libc run_bench
#   bench/compare_builds.sh build-libc/run_bench build/run_bench 3
set -eu
if [ $# -lt 2 ] || [ $# -gt 4 ]; then
    echo "usage: bench/compare_builds.sh OLD_RUN_BENCH NEW_RUN_BENCH [ROUNDS] [SEED]" >&2
    exit 2
fi
old=$1
new=$2
rounds=${3:-3}
seed=${4:-1}
out=$(mktemp -d /tmp/swarmbreak_builds_XXXXXX)
trap 'rm -rf "$out"' EXIT
figures() {  # slowest minute and whole run from a run's output
    grep -o 'slowest minute [0-9]*, whole run [0-9]*' "$1" | awk '{print $3, $6}' | tr -d ,
}
echo "round map  old: slowest whole   new: slowest whole   new/old: slowest whole   course"
for r in $(seq 1 "$rounds"); do
    for m in 1 2 3; do
        for tag in old new; do
            bin=$old
            [ "$tag" = new ] && bin=$new
            RUN_BENCH_COURSE=1 "$bin" --seed "$seed" --benchmark_filter="EverySkillWholeMap/$m/" \
                >"$out/$tag.out" 2>"$out/$tag.err"
            cat "$out/$tag.out" >>"$out/$tag.err"
            grep '^course' "$out/$tag.err" >"$out/$tag.course" || true
        done
        o=$(figures "$out/old.err")
        n=$(figures "$out/new.err")
        [ -n "$o" ] && [ -n "$n" ] || { echo "compare_builds: a run printed no figures (map $m)" >&2; exit 1; }
        course=differs
        cmp -s "$out/old.course" "$out/new.course" && [ -s "$out/new.course" ] && course=same
        echo "$r $m $o $n $course" | awk '{printf "%5d %3d  %12d %5d   %12d %5d   %16.2f %5.2f   %s\n",
            $1, $2, $3, $4, $5, $6, $5 / $3, $6 / $4, $7}'
    done
done
