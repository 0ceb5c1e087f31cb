#include "game/services/Analytics.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void Analytics::LogEvent(std::string_view eventName) {
    engine::Log::Info("analytics: " + std::string(eventName));
}

}  // namespace game
