#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/AnalyticsSink.h"

namespace game {

class AnalyticsManager;
class PromotionManager;
class GDPRScript;

// The one door to the makers' services: analytics events, remote settings, the consent step that
// has to end before ads start, the store page and the cross-promotion picture. It lives for the
// whole process and a second copy destroys itself.
class VarnoBridge : public engine::Component {
public:
    static VarnoBridge* instance;
    static constexpr const char* kTimeShowAds = "TimeShowAds";
    static constexpr const char* kSettingCheckSpam = "SettingCheckSpam";

    std::string url;          // the game's page in the store
    bool isHaveGDPR = false;  // the privacy-options form applies to this player
    AnalyticsManager* analytics = nullptr;
    PromotionManager* promo = nullptr;
    GDPRScript* gdpr = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::vector<engine::AnalyticsParameter>& parameters);
    std::string GetConfig(const std::string& cfgName);
    void RateGame();
    void ShareGame() {}
    void SetCrosspromotionPosition(int positionID);
    void ShowPromotion();
    void HidePromotion();
    PromotionManager* Crosspromotion() const { return promo; }
    void LogAdsSpam();

    static float TimeShowAds();
    static void SetTimeShowAds(float value);
    static float SettingCheckSpam();
    static void SetSettingCheckSpam(float value);
};

}  // namespace game
