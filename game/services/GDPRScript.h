#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The privacy-consent step at start-up: asks the consent service for this player's status, shows
// the form where it applies and has not been answered, and then (whatever happened, errors
// included) starts the ads on the next frame.
class GDPRScript : public engine::Component {
public:
    std::vector<std::string> testDeviceIds;

    void Awake() override;
    void Update() override;

    void Run();
    void InitADS();
    bool adsStarted() const { return adsStarted_; }

private:
    void InitAdsNextFrame();

    long long initAdsFrame_ = -1;
    bool adsStarted_ = false;
};

}  // namespace game
