#pragma once
#include <string_view>

namespace game {

// The one door through which game code reports analytics events without parameters. Each event
// leaves an informational log line "analytics: <event>" and goes through the services bridge to
// the analytics service (when the bridge is up).
class Analytics {
public:
    Analytics() = delete;

    static void LogEvent(std::string_view eventName);
};

}  // namespace game
