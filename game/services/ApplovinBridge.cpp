#include "game/services/ApplovinBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

ApplovinBridge* ApplovinBridge::instance = nullptr;

void ApplovinBridge::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject);
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject);
}

void ApplovinBridge::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ApplovinBridge::InitAds() {
    engine::Log::Info("Ads: no ad network in this build");
}

bool ApplovinBridge::ShowRewarAdsApplovin(std::function<void()> /*onCompleted*/,
                                          std::function<void()> /*onFailed*/) {
    // With a network the actions would be kept until the video closes; with no video ready
    // they are dropped unrun.
    if (IsRewardedReady()) {
        engine::Log::Info("Showing");
        return true;
    }
    engine::Log::Info("Ad not ready");
    return false;
}

}  // namespace game
