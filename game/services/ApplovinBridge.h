#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// The rewarded-video facade that game code calls. It lives for the whole process (it survives
// scene changes) and a second copy destroys itself. No ad network is connected yet, so no video
// is ever ready: a request says so and neither of the caller's actions runs, which is exactly
// how a real "no fill" behaves, so callers must never wait for an outcome.
class ApplovinBridge : public engine::Component {
public:
    static ApplovinBridge* instance;

    void Awake() override;
    void OnDestroy() override;

    // Starts the ad network once the consent step has ended.
    void InitAds();
    // Shows a rewarded video if one is ready and returns whether it did. `onCompleted` runs when
    // the video was watched to its reward, `onFailed` when it closed early.
    bool ShowRewarAdsApplovin(std::function<void()> onCompleted, std::function<void()> onFailed);
    bool IsRewardedReady() const { return false; }
};

}  // namespace game
