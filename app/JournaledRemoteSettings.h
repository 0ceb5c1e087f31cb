#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "app/ServiceJournal.h"
#include "engine/services/RemoteSettings.h"

namespace app {

// Remote settings as a recorded run sees them. The values come from the live settings either way
// (a replay runs on the recorded settings file); what the recording holds is when each fetch
// ended and how, so a fetch that ended late in the recorded run ends at that same frame on replay.
class JournaledRemoteSettings : public engine::RemoteSettings {
public:
    JournaledRemoteSettings(ServiceJournal& journal, std::unique_ptr<engine::RemoteSettings> live);

    void SetDefaults(const nlohmann::json& defaults) override { live_->SetDefaults(defaults); }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(engine::FetchOutcome)> done) override;
    engine::FetchInfo Info() const override { return live_->Info(); }
    bool Activate() override { return live_->Activate(); }
    std::string GetString(const std::string& key) const override { return live_->GetString(key); }
    int64_t GetLong(const std::string& key) const override { return live_->GetLong(key); }
    void Tick(engine::Engine& e) override;

private:
    using Done = std::function<void(engine::FetchOutcome)>;
    void Deliver(uint32_t call);
    bool replaying() const { return journal_.mode == ServiceJournal::Mode::Replay; }

    ServiceJournal& journal_;
    std::unique_ptr<engine::RemoteSettings> live_;
    uint32_t calls_ = 0;
    uint32_t tickets_ = 0;
    uint32_t inCall_ = 0;
    std::map<uint32_t, Done> waiting_;
};

}  // namespace app
