#pragma once
#include <string_view>

namespace game {

// The one door through which the game reports analytics events. The analytics service is not
// connected yet, so an event only leaves an informational log line "analytics: <event>"; callers
// stay the same once the service is behind it.
class Analytics {
public:
    Analytics() = delete;

    static void LogEvent(std::string_view eventName);
};

}  // namespace game
