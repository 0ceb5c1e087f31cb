/*
 * Holds the single process-wide bridge and forwards ad calls to the AdsApplovinManager on the same
 * object. Awake claims `instance` and finds or adds that manager; the forwarding methods check the
 * pointer, so without a manager they do nothing or return false.
 */
#include "game/services/ApplovinBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AdsApplovinManager.h"

namespace game {

ApplovinBridge* ApplovinBridge::instance = nullptr;

void ApplovinBridge::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject);
        // A duplicate leaves before it can replace `instance` or add a second manager.
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject);
    adsApplovin = gameObject->GetComponent<AdsApplovinManager>();
    if (!adsApplovin) adsApplovin = gameObject->AddComponent<AdsApplovinManager>();
}

void ApplovinBridge::OnDestroy() {
    // The check matters when a duplicate is destroyed: it must not clear the pointer to the
    // surviving bridge.
    if (instance == this) instance = nullptr;
}

void ApplovinBridge::InitAds() {
    if (adsApplovin) adsApplovin->InitializeAds();
}

bool ApplovinBridge::ShowRewarAdsApplovin(std::function<void()> onCompleted, std::function<void()> onFailed) {
    if (!adsApplovin) {
        engine::Log::Info("Ad not ready");
        return false;
    }
    return adsApplovin->ShowReward(std::move(onCompleted), std::move(onFailed));
}

bool ApplovinBridge::IsRewardedReady() const {
    return adsApplovin && adsApplovin->IsRewardedReady();
}

bool ApplovinBridge::IsShowing() const {
    return adsApplovin && adsApplovin->IsShowing();
}

void ApplovinBridge::ShowConsentFlowForExistingUser() {
    if (adsApplovin) adsApplovin->ShowConsentFlowForExistingUser();
}

}  // namespace game
