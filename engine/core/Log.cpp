/*
 * Sends log lines to standard error and, when one is open, to a file, then to the registered
 * listeners. The three level helpers all go through Write. One process-wide state holds the file,
 * the quiet flag and the listeners, and its mutex guards every access to them. LogCapture sits on
 * top: it registers a listener when built, gathers lines in memory, and removes that listener by
 * id when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool quiet = false;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so a static initialiser elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    // Copied under the lock and called after it is released, so a listener can log or change the
    // listener list without deadlocking on the mutex.
    std::vector<Listener> listeners;
    {
        // The ad network's callbacks may log from another thread.
        std::lock_guard lock(s.mutex);
        // A string_view need not end in a zero byte, so its size goes along as the print
        // precision.
        if (!s.quiet || level != LogLevel::Info)
            std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
            std::fflush(s.file);
        }
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    std::string text(line);
    for (auto& l : listeners) l(level, text);
}

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    // Printed directly because Write would lock the mutex already held here.
    if (!s.file) std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    id_ = Log::AddListener([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

// An empty containing is found at position 0 of any text, so the default counts every line of the
// level.
int LogCapture::Count(LogLevel level, std::string_view containing) const {
    int n = 0;
    for (auto& l : lines)
        if (l.level == level && l.text.find(containing) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view containing) const {
    for (auto& l : lines)
        if (l.text.find(containing) != std::string::npos) return true;
    return false;
}

}  // namespace engine
