#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

class AdsApplovinManager;

// The rewarded-video facade that game code calls. It lives for the whole process (it survives
// scene changes) and a second copy destroys itself. A request while no video is ready says so and
// neither of the caller's actions ever runs, so callers must never wait for an outcome.
class ApplovinBridge : public engine::Component {
public:
    static ApplovinBridge* instance;

    AdsApplovinManager* adsApplovin = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Starts the ad network once the consent step has ended.
    void InitAds();
    // Shows a rewarded video if one is ready and returns whether it did. `onCompleted` runs when
    // the video was watched to its reward, `onFailed` when it closed early; either runs on the
    // main loop, once.
    bool ShowRewarAdsApplovin(std::function<void()> onCompleted, std::function<void()> onFailed);
    bool IsRewardedReady() const;
    // A video is on screen (the game behind waits for its outcome).
    bool IsShowing() const;
    // The ad network's privacy-consent form again, for a player who answered it before.
    void ShowConsentFlowForExistingUser();
};

}  // namespace game
