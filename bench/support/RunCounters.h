#pragma once
// The counters every whole-run benchmark reports: speed over the run and in its slowest minute,
// and what the run reached, so reporters and readers find them under one set of names.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/RunReport.h"
#include "support/SlowestMinute.h"

namespace benchsupport {

inline void SetRunCounters(benchmark::State& state, const app::RunReport& r, double wall,
                           const SlowestMinute& slowest) {
    state.SetIterationTime(wall);
    state.counters["game_s_per_wall_s"] = r.gameSeconds / wall;
    state.counters["slowest_minute"] = slowest.value();
    state.counters["game_s"] = r.gameSeconds;
    state.counters["kills"] = r.kills;
    state.counters["wave"] = r.waveReached;
    // "minute_01", "minute_02", ...: two digits, so that sorted by name, as the counters are, they
    // keep the order they were played in (a whole map can last over twenty minutes while
    // a weak loadout's bosses hold its timeline).
    for (size_t i = 0; i < slowest.minutes().size() && i < 99; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "minute_%02zu", i + 1);
        state.counters[key] = slowest.minutes()[i];
    }
}

}  // namespace benchsupport
