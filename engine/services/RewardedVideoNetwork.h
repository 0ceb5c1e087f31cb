#pragma once
#include <functional>
#include <string>

#include "engine/services/Service.h"

namespace engine {

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string format;
    double revenue = 0;
};

// What a rewarded-video network reports. Like a real network's, these may be raised on a thread
// of the network's own, never assume the main thread.
struct RewardedVideoEvents {
    std::function<void()> onInitialized;
    std::function<void(const std::string& adUnitId)> onLoaded;
    std::function<void(const std::string& adUnitId, int errorCode)> onLoadFailed;
    std::function<void(const AdInfo&)> onDisplayed;
    std::function<void(const AdInfo&, int errorCode)> onDisplayFailed;
    std::function<void(const AdInfo&)> onClicked;
    std::function<void(const AdInfo&)> onRevenuePaid;
    std::function<void(const AdInfo&)> onRewardReceived;
    std::function<void(const AdInfo&)> onHidden;
};

// A network of rewarded videos: initialize, load, check readiness, show.
class RewardedVideoNetwork : public Service {
public:
    // Replaces every handler at once (empty ones drop their event).
    virtual void SetEvents(RewardedVideoEvents events) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;
    // A video is on screen.
    virtual bool IsShowing() const = 0;
    // The network's privacy-consent form for a user who has answered it before.
    virtual void ShowConsentFlowForExistingUser(std::function<void(const std::string& error)> done) = 0;
};

}  // namespace engine
