#pragma once
// The counters every whole-run benchmark reports: speed over the run and in its slowest minute,
// and what the run reached, so reporters and readers find them under one set of names.
#include <benchmark/benchmark.h>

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
    // "minute_1", "minute_2", ...: sorted by name as the counters are, up to nine.
    for (size_t i = 0; i < slowest.minutes().size() && i < 9; ++i)
        state.counters["minute_" + std::to_string(i + 1)] = slowest.minutes()[i];
}

}  // namespace benchsupport
