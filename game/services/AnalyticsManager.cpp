/*
 * Opens analytics at start-up, then copies remote settings into the stored preferences. Start
 * checks the platform, sends the app-open event, installs defaults and begins an asynchronous
 * fetch; OnFetchDone judges the result and on success activates the values and calls ReadValues.
 * When the platform check fails, Start returns early, so LogEvent stays silent and no fetch
 * begins.
 */
#include "game/services/AnalyticsManager.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/services/Services.h"
#include "game/content/ServiceConfig.h"
#include "game/services/PromotionManager.h"

namespace game {

void AnalyticsManager::Start() {
    engine::Services& services = engine::Services::Get(engine());
    std::string status;
    if (!services.Analytics().CheckDependencies(status)) {
        engine::Log::Error("Could not resolve all analytics dependencies: " + status);
        return;
    }
    // Must precede the app-open event, because LogEvent drops everything while this is false.
    available = true;
    LogEvent(engine::AnalyticsSink::kAppOpenEvent);
    engine::Log::Info("Fetching data...");
    engine::RemoteSettings& remote = services.Remote();
    remote.SetDefaults(content::Services().remoteDefaults);
    // The fetch may end after this component is gone, so the callback holds a checked reference
    // and does nothing when Get returns null.
    engine::Ref<AnalyticsManager> self(this);
    remote.FetchAsync(0, [self](engine::FetchOutcome outcome) {
        if (AnalyticsManager* m = self.Get()) m->OnFetchDone(outcome);
    });
}

void AnalyticsManager::LogEvent(const std::string& name,
                                const std::vector<engine::AnalyticsParameter>& parameters) {
    if (!available) return;
    engine::Services::Get(engine()).Analytics().LogEvent(name, parameters);
}

void AnalyticsManager::OnFetchDone(engine::FetchOutcome outcome) {
    if (outcome.canceled)
        engine::Log::Info("Fetch canceled.");
    else if (outcome.faulted)
        engine::Log::Info("Fetch encountered an error.");
    else
        engine::Log::Info("Fetch completed successfully!");
    engine::RemoteSettings& remote = engine::Services::Get(engine()).Remote();
    const engine::FetchInfo info = remote.Info();
    // The outcome above only chooses a log line; what happens next depends on the status the
    // service itself reports.
    switch (info.lastFetchStatus) {
        case engine::FetchStatus::Success:
            // ReadValues runs only on this path and after activation, so a failed or pending fetch
            // leaves the stored preferences as they were.
            remote.Activate();
            ReadValues();
            break;
        case engine::FetchStatus::Failure:
            if (info.failureReason == engine::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + std::to_string(info.throttledEndTime));
            else
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case engine::FetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
    }
}

void AnalyticsManager::ReadValues() {
    engine::RemoteSettings& remote = engine::Services::Get(engine()).Remote();
    // A rate type that is not a whole number keeps the last one and the other values are still
    // read: one bad value must not throw away the rest of the fetch.
    const std::string rate = remote.GetString("game_rate_dialog");
    int parsed = 0;
    auto [end, ec] = std::from_chars(rate.data(), rate.data() + rate.size(), parsed);
    // Both tests are needed: from_chars accepts "3x" as 3 without an error but leaves `end` before
    // the x, while a number too large for int sets `ec`.
    if (ec == std::errc() && end == rate.data() + rate.size())
        RateType = parsed;
    else
        engine::Log::Error("Remote settings: \"game_rate_dialog\" is not a whole number: \"" + rate + "\"");
    const int64_t timeShowAd = remote.GetLong("game_time_show_ad");
    const int64_t spamTimeCheck = remote.GetLong("spam_ads_time_check");
    const int64_t toSettingSpam = remote.GetLong("to_setting_spam_ads");
    const int64_t spamEditorTimeCheck = remote.GetLong("spam_ads_editor_time_check");
    [[maybe_unused]] const int64_t levelShowInter = remote.GetLong("level_show_inter_ads");
    const std::string crossPromotion = remote.GetString("crosspromotion_url_game");
    const std::string image = remote.GetString("image_url_game");
    // The promotion component is optional and is looked up on this same object. Its image is a
    // square 15% of the screen width: a width of 1080 gives a side of 162.
    if (PromotionManager* promo = gameObject->GetComponent<PromotionManager>()) {
        const float side = 0.15f * promo->screenWidth;
        promo->SetLinks(crossPromotion, image, {side, side});
        promo->position = CrossPromotionPosition::BottomLeft;
    }
    // One remote value feeds two stored keys, this one and the Applovin_ one below, so change them
    // together.
    engine::Preferences::SetFloat("TimeShowAds", static_cast<float>(timeShowAd));
    engine::Preferences::SetFloat("Applovin_TimeShowAds", static_cast<float>(timeShowAd));
    engine::Preferences::SetFloat("Applovin_TimeShowAdsSpam", static_cast<float>(spamTimeCheck));
    engine::Preferences::SetFloat("TimeShowAdsSpamEditor", static_cast<float>(spamEditorTimeCheck));
    engine::Preferences::SetFloat("SettingCheckSpam", static_cast<float>(toSettingSpam));
}

}  // namespace game
