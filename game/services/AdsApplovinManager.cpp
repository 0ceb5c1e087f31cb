/*
 * Takes one rewarded video at a time through load, show and settle. InitializeAds installs a
 * reduced handler set and starts the network; Update sees the ready flag, swaps in the full set
 * and requests the first video. ShowReward parks the caller's two actions, the close report raises
 * flags, and CheckRewardClosed consumes them, runs the matching action and requests the next
 * video. Flags that cross threads are atomic and larger work crosses through a locked queue, so
 * Awake must run first to record which thread is the main one.
 */
#include "game/services/AdsApplovinManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/content/ServiceConfig.h"
#include "game/services/VarnoBridge.h"

namespace game {

// The exponent stops at 6: one failure gives 2 s, three give 8 s, six and ten both give 64 s.
double AdsApplovinManager::RetryDelay(int failures) {
    return std::pow(2.0, std::min(6, failures));
}

engine::RewardedVideoNetwork& AdsApplovinManager::Network() {
    return engine::Services::Get(engine()).Videos();
}

void AdsApplovinManager::Awake() {
    mainThread_ = std::this_thread::get_id();
    const content::ServiceConfig& config = content::Services();
    // A value already set on the component wins; the config only fills gaps.
    if (sdkKey.empty()) sdkKey = config.sdkKey;
    if (adUnitIdReward.empty()) adUnitIdReward = config.adUnitIdReward;
}

void AdsApplovinManager::OnDestroy() {
    // The network outlives the scenes: it must not call into a manager that is gone.
    if (initStarted_) Network().SetEvents({});
}

void AdsApplovinManager::OnMain(std::function<void()> work) {
    if (std::this_thread::get_id() == mainThread_) {
        work();
        return;
    }
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(work));
}

// The callbacks hold a bare `this`, so OnDestroy has to replace them before the manager goes.
engine::RewardedVideoEvents AdsApplovinManager::Handlers(bool rewarded) {
    engine::RewardedVideoEvents ev;
    ev.onInitialized = [this] { sdkInitialized_ = true; };
    ev.onRevenuePaid = [this](const engine::AdInfo& info) {
        // `info` is captured by value because a queued call runs after the reported reference may
        // have ended.
        OnMain([this, info] { OnAdRevenuePaidEvent(info); });
    };
    if (!rewarded) return ev;
    ev.onLoaded = [this](const std::string&) {
        OnMain([this] {
            engine::Log::Info("Rewarded video loaded");
            retryAttemptReward = 0;
        });
    };
    ev.onLoadFailed = [this](const std::string&, int code) {
        OnMain([this, code] {
            // Counted before the delay is computed, so the first failure waits 2 s. Only a due
            // time is stored here; Update makes the request.
            ++retryAttemptReward;
            const double delay = RetryDelay(retryAttemptReward);
            retryAt_ = engine().time.unscaledTime + delay;
            engine::Log::Info("Rewarded video failed to load (" + std::to_string(code) + "); retrying in " +
                              std::to_string(static_cast<int>(delay)) + " s");
        });
    };
    ev.onDisplayed = [](const engine::AdInfo&) {};
    ev.onDisplayFailed = [this](const engine::AdInfo&, int code) {
        OnMain([this, code] {
            engine::Log::Info("Rewarded video failed to display (" + std::to_string(code) + ")");
            LoadRewardedAd();
        });
    };
    ev.onClicked = [this](const engine::AdInfo&) { checkAds = true; };
    ev.onRewardReceived = [this](const engine::AdInfo&) { rewardCompletedFlag = true; };
    ev.onHidden = [this](const engine::AdInfo&) {
        // The reward counts only when it came before the close: keep what was earned by now.
        rewardedAtClose_ = rewardCompletedFlag.load();
        // Raised after rewardedAtClose_, so whoever sees the close also finds its answer.
        rewardClosedFlag = true;
        if (std::this_thread::get_id() == mainThread_) CheckRewardClosed();
    };
    return ev;
}

void AdsApplovinManager::InitializeAds() {
    // A second call must not put the reduced handlers back over the full set.
    if (initStarted_) return;
    initStarted_ = true;
    engine::RewardedVideoNetwork& net = Network();
    net.SetEvents(Handlers(false));
    net.Initialize();
}

void AdsApplovinManager::InitializeRewardedAds() {
    rewardedSetUp_ = true;
    Network().SetEvents(Handlers(true));
    LoadRewardedAd();
}

void AdsApplovinManager::LoadRewardedAd() {
    // Clears the due time, or Update would request a load every frame once it had passed.
    retryAt_ = -1;
    Network().LoadRewarded(adUnitIdReward);
}

bool AdsApplovinManager::IsRewardedReady() const {
    if (!initStarted_) return false;
    return engine::Services::Get(engine()).Videos().IsRewardedReady(adUnitIdReward);
}

bool AdsApplovinManager::IsShowing() const {
    if (!initStarted_) return false;
    return engine::Services::Get(engine()).Videos().IsShowing();
}

bool AdsApplovinManager::ShowReward(std::function<void()> onCompleted, std::function<void()> onFailed) {
    // Flags and actions are set before the network is asked to show, since a report may arrive
    // during that call.
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    if (IsRewardedReady()) {
        engine::Log::Info("Showing");
        Network().ShowRewarded(adUnitIdReward);
        return true;
    }
    engine::Log::Info("Ad not ready");
    // Nothing will ever close, so the actions could never run: drop them.
    rvCompletetd = nullptr;
    rvFailed = nullptr;
    return false;
}

void AdsApplovinManager::CheckRewardClosed() {
    // The exchange consumes the close, so a later Update cannot settle it twice.
    if (!rewardClosedFlag.exchange(false)) return;
    const bool completed = rewardedAtClose_.exchange(false);
    // The action moves to a local and both members are cleared before it runs, so an action that
    // calls ShowReward keeps its new pair.
    std::function<void()> action = completed ? std::move(rvCompletetd) : std::move(rvFailed);
    rvCompletetd = nullptr;
    rvFailed = nullptr;
    rewardCompletedFlag = false;
    ++deliveries;
    if (action) action();
    LoadRewardedAd();
}

void AdsApplovinManager::Update() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping keeps the lock short: the work runs unlocked, and anything queued meanwhile
        // waits for the next Update.
        work.swap(queue_);
    }
    for (auto& w : work) w();
    deliveries += static_cast<int>(work.size());
    if (sdkInitialized_ && !rewardedSetUp_) {
        ++deliveries;
        engine::Log::Info("Ad network initialized");
        InitializeRewardedAds();
    }
    // The tiny margin lets a due time missed only by rounding count as reached.
    if (retryAt_ >= 0 && engine().time.unscaledTime + 1e-9 >= retryAt_) LoadRewardedAd();
    CheckRewardClosed();
}

void AdsApplovinManager::OnAdRevenuePaidEvent(const engine::AdInfo& info) {
    VarnoBridge* bridge = VarnoBridge::instance;
    if (!bridge) return;
    bridge->LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                       {"ad_source", info.networkName},
                                       {"ad_unit_name", info.adUnitId},
                                       {"ad_format", info.format},
                                       {"value", info.revenue},
                                       {"currency", std::string("USD")}});
}

void AdsApplovinManager::ShowConsentFlowForExistingUser() {
    // The form's answer is the network's own business; its result is not used.
    Network().ShowConsentFlowForExistingUser([](const std::string& error) {
        if (!error.empty()) engine::Log::Info("Consent form: " + error);
    });
}

}  // namespace game
