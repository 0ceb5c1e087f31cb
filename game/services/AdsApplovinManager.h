#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/RewardedVideoNetwork.h"

namespace game {

// Wraps the rewarded-video network: starts it, keeps a video loaded (retrying failed loads with a
// growing wait), shows videos and turns the network's reports into the caller's success or
// failure action. The network may report from its own thread; those reports only set flags or
// queue work, and everything that touches the game runs from Update on the main loop.
class AdsApplovinManager : public engine::Component {
public:
    std::string sdkKey;
    std::string adUnitIdReward;

    int retryAttemptReward = 0;  // failed loads in a row
    std::atomic<bool> rewardClosedFlag{false};
    std::atomic<bool> rewardCompletedFlag{false};
    std::function<void()> rvCompletetd;
    std::function<void()> rvFailed;
    std::atomic<bool> checkAds{false};  // a video was clicked; nothing reads it
    // The network's reports settled on the main loop so far, by every manager: a recording notes
    // the frames they land on, and a replay checks they land on the same ones.
    static inline int deliveries = 0;

    // The wait before the next load after `failures` failed loads in a row: 2, 4, ... 64 s.
    static double RetryDelay(int failures);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the network; the rewarded kind is set up when it reports that it is ready.
    void InitializeAds();
    void LoadRewardedAd();
    bool ShowReward(std::function<void()> onCompleted, std::function<void()> onFailed);
    bool IsRewardedReady() const;
    bool IsShowing() const;
    // Settles a closed video: runs exactly one of the two actions. Every frame runs it.
    void CheckRewardClosed();
    void ShowConsentFlowForExistingUser();

    bool rewardedSetUp() const { return rewardedSetUp_; }
    // When the next load is due after a failure (unscaled seconds), or negative.
    double retryAt() const { return retryAt_; }

private:
    void InitializeRewardedAds();
    engine::RewardedVideoEvents Handlers(bool rewarded);
    // Runs `work` now on the main thread, else queues it for the next Update.
    void OnMain(std::function<void()> work);
    void OnAdRevenuePaidEvent(const engine::AdInfo& info);
    engine::RewardedVideoNetwork& Network();

    std::thread::id mainThread_;
    std::atomic<bool> sdkInitialized_{false};
    std::atomic<bool> rewardedAtClose_{false};
    bool rewardedSetUp_ = false;
    bool initStarted_ = false;
    double retryAt_ = -1;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace game
