#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Lines go to standard error and, once a data folder is known, to a log file
// there. Tests can listen to every line to assert what was reported.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Opens (appending) the log file; closes the previous one.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Quiet mode keeps informational lines off standard error (the file still gets them).
    static void SetQuiet(bool quiet);

    using Listener = std::function<void(LogLevel, const std::string&)>;
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects log lines while alive; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    int Count(LogLevel level, std::string_view containing = {}) const;
    bool Contains(std::string_view containing) const;

private:
    int id_;
};

}  // namespace engine
