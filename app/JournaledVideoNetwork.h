#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/ServiceJournal.h"
#include "engine/core/Object.h"
#include "engine/services/RewardedVideoNetwork.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// The rewarded-video network as a recorded run sees it. Recording, it passes everything to the
// live network and notes each event that network raises, with the game's call it came out of.
// Replaying (no live network), the events come from the recording at the frames, and inside the
// calls, they came then, raised on a thread of their own as the live network raises them; what
// the game asks (initialized, ready, showing) follows from the events replayed.
class JournaledVideoNetwork : public engine::RewardedVideoNetwork {
public:
    JournaledVideoNetwork(engine::Engine& e, ServiceJournal& journal,
                          std::unique_ptr<engine::RewardedVideoNetwork> live);

    void SetEvents(engine::RewardedVideoEvents events) override;
    void Initialize() override;
    bool IsInitialized() const override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId) override;
    bool IsShowing() const override;
    void ShowConsentFlowForExistingUser(std::function<void(const std::string& error)> done) override;
    void Tick(engine::Engine& e) override;

    engine::RewardedVideoNetwork* live() const { return live_.get(); }

private:
    using Done = std::function<void(const std::string& error)>;
    // Recording: the game's call starts and ends; reports meanwhile belong to it.
    uint32_t BeginCall();
    void EndCall();
    void Note(uint8_t what, const engine::AdInfo* info, const std::string& unit = {}, int code = 0);
    // Replaying: the frame's reports of the call (0: of the tick), applied and raised.
    void Deliver(uint32_t call);

    engine::Engine& engine_;
    ServiceJournal& journal_;
    std::unique_ptr<engine::RewardedVideoNetwork> live_;
    engine::RewardedVideoEvents events_;  // the game's handlers
    std::atomic<uint32_t> inCall_{0};
    uint32_t calls_ = 0;
    uint32_t tickets_ = 0;
    std::map<uint32_t, Done> waiting_;  // consent flows by ticket, until their end is replayed

    bool initialized_ = false;
    bool showing_ = false;
    std::set<std::string> ready_;
    engine::Ref<engine::GameObject> cover_;
};

}  // namespace app
