/*
 * Gathers analytics, promotion, consent and stored ad settings behind one component. Awake claims
 * the static instance and adds the three helpers to its own game object; Start then runs the
 * consent step. Event and promotion calls are forwarded to a helper and do nothing while it is
 * null. The ad settings are static and live in the preferences, so they need no instance.
 */
#include "game/services/VarnoBridge.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/services/Services.h"
#include "game/content/ServiceConfig.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/PromotionManager.h"

namespace game {

VarnoBridge* VarnoBridge::instance = nullptr;

void VarnoBridge::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject);
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject);
    // The configured store page is only a fallback: a url already set on the component wins.
    if (url.empty()) url = content::Services().storeUrl;
    analytics = gameObject->AddComponent<AnalyticsManager>();
    promo = gameObject->AddComponent<PromotionManager>();
    gdpr = gameObject->AddComponent<GDPRScript>();
}

void VarnoBridge::OnDestroy() {
    // A rejected copy is destroyed too, and must not clear the pointer to the one that stays.
    if (instance == this) instance = nullptr;
}

void VarnoBridge::Start() {
    if (instance != this) return;
    engine::Device::SetTargetFrameRate(60);
    if (gdpr) gdpr->Run();
    engine::Log::Info("Setting check ads " + std::to_string(static_cast<int>(SettingCheckSpam())));
}

void VarnoBridge::LogEvent(const std::string& eventName) {
    LogEvent(eventName, {});
}

void VarnoBridge::LogEvent(const std::string& eventName,
                           const std::vector<engine::AnalyticsParameter>& parameters) {
    if (analytics) analytics->LogEvent(eventName, parameters);
}

std::string VarnoBridge::GetConfig(const std::string& cfgName) {
    return engine::Services::Get(engine()).Remote().GetString(cfgName);
}

void VarnoBridge::RateGame() {
    engine::Services::Get(engine()).Links().OpenURL(url);
}

void VarnoBridge::SetCrosspromotionPosition(int positionID) {
    // An id outside 0 to 3 names no corner and leaves the position as it was.
    if (promo && positionID >= 0 && positionID <= 3)
        promo->position = static_cast<CrossPromotionPosition>(positionID);
}

void VarnoBridge::ShowPromotion() {
    if (promo) promo->canShow = true;
}

void VarnoBridge::HidePromotion() {
    if (promo) promo->canShow = false;
}

void VarnoBridge::LogAdsSpam() {
    // The setting defaults to 2, which matches neither branch, so nothing is logged until 0 or 1
    // has been stored.
    const float setting = SettingCheckSpam();
    if (setting == 0)
        LogEvent("inter_completed_no_spam_ads");
    else if (setting == 1)
        LogEvent("inter_completed_yes_spam_ads");
}

float VarnoBridge::TimeShowAds() {
    return engine::Preferences::GetFloat(kTimeShowAds, 45);
}
void VarnoBridge::SetTimeShowAds(float value) {
    engine::Preferences::SetFloat(kTimeShowAds, value);
}
float VarnoBridge::SettingCheckSpam() {
    return engine::Preferences::GetFloat(kSettingCheckSpam, 2);
}
void VarnoBridge::SetSettingCheckSpam(float value) {
    engine::Preferences::SetFloat(kSettingCheckSpam, value);
}

}  // namespace game
