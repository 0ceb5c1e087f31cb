/*
 * Writes analytics events to a file that is opened on first use and then kept open until
 * destruction. An event is turned into text before the lock is taken, and the mutex guards the
 * opening and the writing, so lines from different threads do not mix.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

// Formats the current UTC time with milliseconds. Both parts come from one clock reading, so they
// belong together: 5042 ms after the epoch gives "1970-01-01T00:00:05.042Z".
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string path)
    : path_(path.empty() ? Storage::DataFolder() + "/" + kFileName : std::move(path)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

// Callers must hold mutex_. A failed open leaves file_ null, so the next call tries again.
bool JsonLinesAnalytics::Open() {
    if (file_) return true;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) Storage::EnsureFolder(p.parent_path().string());
    // Append mode keeps the events of earlier runs.
    file_ = std::fopen(path_.c_str(), "a");
    return file_ != nullptr;
}

// Checks by really opening the file, so a success creates it if it was missing and leaves it open
// for LogEvent.
bool JsonLinesAnalytics::CheckDependencies(std::string& status) {
    std::lock_guard lock(mutex_);
    if (Open()) {
        status = "available";
        return true;
    }
    status = "cannot append to " + path_;
    return false;
}

void JsonLinesAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Each value keeps its own JSON type. If a name occurs twice, the last value wins.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = params;
    line["time"] = UtcNow();
    // An unindented dump escapes line breaks inside texts, so an event always takes exactly one
    // line.
    const std::string text = line.dump() + "\n";
    std::lock_guard lock(mutex_);
    if (!Open()) {
        Log::Error("Analytics: cannot append to " + path_);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

}  // namespace engine
