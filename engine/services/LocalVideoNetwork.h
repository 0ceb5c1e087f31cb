#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Object.h"
#include "engine/services/RewardedVideoNetwork.h"

namespace engine {

class ConsentService;
class Engine;
class GameObject;
class Text;

// How the local network behaves, from "videos.json" in the data folder.
struct LocalVideoSettings {
    // "fill": loads succeed; "fail": every load fails with no fill; "never": loads never end.
    std::string mode = "fill";
    int failLoads = 0;          // the first this many loads fail even when filling
    double initSeconds = 0.5;   // until the network reports that it is initialized
    double loadSeconds = 2;     // from a load request to its outcome
    double videoSeconds = 15;   // watched to the end, the reward is earned
    double endCardSeconds = 2;  // in the window, the video closes by itself this long after the reward
    double revenue = 0.012;     // per impression, in US dollars
    std::string networkName = "LocalHouseAds";
};

// The rewarded-video network of a desktop: it loads after a short delay (or fails to, as the
// settings say), reports ready, and plays a video. In the window the video is a full-screen
// stand-in with a countdown and a close button (closed before the countdown ends, it earns
// nothing); without drawing it plays out its duration and closes. Time is the engine's unscaled
// clock, so a paused game still watches. Events are raised on the network's own worker thread,
// as a real network's are; the frame loop waits until the worker has raised them, so a run stays
// the same from one time to the next.
class LocalVideoNetwork : public RewardedVideoNetwork {
public:
    static constexpr const char* kFileName = "videos.json";
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -24;

    LocalVideoNetwork(Engine& e, ConsentService* consent, LocalVideoSettings settings);
    ~LocalVideoNetwork() override;

    // Reads "videos.json" (defaults when missing; a bad file is moved aside with a log line).
    static LocalVideoSettings LoadSettings(const std::string& path = {});

    LocalVideoSettings settings;
    // The stand-in is drawn (the window); otherwise the video plays out unseen.
    bool showStandIn = false;
    // Off, the frame loop does not wait for the worker (tests of the hand-over use it).
    bool waitForDelivery = true;

    void SetEvents(RewardedVideoEvents events) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId) override;
    bool IsShowing() const override { return showing_; }
    void ShowConsentFlowForExistingUser(std::function<void(const std::string& error)> done) override;
    void Tick(Engine& e) override;

    // The close button: ends the video now, with the reward only if it was already earned.
    void Close();
    int loadsStarted() const { return loadsStarted_; }
    // Blocks until the worker has raised every event posted so far.
    void Flush();

private:
    enum class UnitState { NotLoaded, Loading, Ready };
    struct Unit {
        UnitState state = UnitState::NotLoaded;
        double due = 0;
        bool fails = false;
    };

    void Post(std::function<void(const RewardedVideoEvents&)> event);
    void WorkerLoop();
    AdInfo Info(const std::string& unit) const;
    void BuildStandIn();
    void EndShow();

    Engine& engine_;
    ConsentService* consent_;
    std::map<std::string, Unit> units_;
    bool initializing_ = false;
    double initDue_ = 0;
    bool initialized_ = false;
    int loadsStarted_ = 0;

    bool showing_ = false;
    std::string showingUnit_;
    double showStart_ = 0;
    bool rewarded_ = false;
    double rewardedAt_ = 0;
    bool closeRequested_ = false;
    Ref<GameObject> standIn_;
    Text* countdown_ = nullptr;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::function<void(const RewardedVideoEvents&)>> queue_;
    RewardedVideoEvents events_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
