#pragma once
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/services/AnalyticsSink.h"

namespace engine {

// Appends every event as one JSON line, {"name", "params", "time"}, to "analytics.jsonl" in the
// data folder (or the file given). Each line is flushed at once, so a crash loses at most the
// line being written, and a reader can skip a torn last line.
class JsonLinesAnalytics : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(std::string path = {});
    ~JsonLinesAnalytics() override;

    bool CheckDependencies(std::string& status) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    const std::string& path() const { return path_; }

private:
    bool Open();

    std::string path_;
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};

}  // namespace engine
