#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::content {

// The services' configuration: keys and identifiers that belong to the build, not to the rules.
struct ServiceConfig {
    // The ad network reads its key from its own configuration; the manager only holds it.
    std::string sdkKey;
    std::string adUnitIdReward;
    std::string storeUrl;
    std::vector<std::string> testDeviceIds;
    // Every remote value the game reads, with the value that applies until a fetch brings one.
    nlohmann::json remoteDefaults;
};

const ServiceConfig& Services();

}  // namespace game::content
