#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/RemoteSettings.h"

namespace engine {

// Remote settings read from "remote_settings.json" in the data folder, an object of keys to
// numbers or texts. A fetch finishes on the next frame: a missing file is a failed fetch (the
// values kept from before apply), a file that cannot be read as an object is moved aside with a
// ".corrupt" suffix and fails the fetch, and a value of the wrong kind keeps its default with a
// log line. Nothing throws.
class FileRemoteSettings : public RemoteSettings {
public:
    static constexpr const char* kFileName = "remote_settings.json";

    explicit FileRemoteSettings(std::string path = {});

    void SetDefaults(const nlohmann::json& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override;
    FetchInfo Info() const override { return info_; }
    bool Activate() override;
    std::string GetString(const std::string& key) const override;
    int64_t GetLong(const std::string& key) const override;
    void Tick(Engine&) override;

    // Runs the pending fetch now (tests; the frame loop does it otherwise).
    void FinishFetch();

private:
    const nlohmann::json* Value(const std::string& key) const;

    std::string path_;
    nlohmann::json defaults_ = nlohmann::json::object();
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json active_ = nlohmann::json::object();
    bool fetchedFresh_ = false;
    FetchInfo info_;
    std::vector<std::function<void(FetchOutcome)>> pending_;
};

}  // namespace engine
