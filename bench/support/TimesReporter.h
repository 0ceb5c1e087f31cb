#pragma once
// Console output as usual, and each benchmark's real time per iteration kept by name, so a
// program can end by printing how its case compares with the baseline it measured in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the mean stands for the benchmark.
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean"))
                realTime[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Time per iteration of the named benchmark (in its own unit), or 0 when it did not run.
    double Time(const std::string& name) const {
        auto it = realTime.find(name);
        return it == realTime.end() ? 0 : it->second;
    }
    std::map<std::string, double> realTime;
};

}  // namespace bench
