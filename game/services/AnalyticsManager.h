#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/RemoteSettings.h"

namespace game {

// Sends the game's analytics events and, at start-up, fetches the remote settings and writes the
// ones the game keeps into the stored settings. Until a fetch succeeds the values stored by an
// earlier start (or the defaults) apply.
class AnalyticsManager : public engine::Component {
public:
    int RateType = 0;  // from "game_rate_dialog"; nothing else reads it
    // Whether the analytics platform can take events; none are sent until it can.
    bool available = false;

    void Start() override;

    void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters = {});
    // The continuation of the fetch (the frame loop calls it when the fetch ends).
    void OnFetchDone(engine::FetchOutcome outcome);
    // Reads the remote values in their order and stores the ones the game keeps.
    void ReadValues();
};

}  // namespace game
