/*
 * Writes the log line first, so an event leaves a trace even when no bridge exists to forward it.
 */
#include "game/services/Analytics.h"

#include <string>

#include "engine/core/Log.h"
#include "game/services/VarnoBridge.h"

namespace game {

void Analytics::LogEvent(std::string_view eventName) {
    engine::Log::Info("analytics: " + std::string(eventName));
    if (VarnoBridge* bridge = VarnoBridge::instance) bridge->LogEvent(std::string(eventName));
}

}  // namespace game
