#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/Service.h"

namespace engine {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::None;
    int64_t throttledEndTime = 0;  // seconds since the epoch
};

// How a fetch ended, as its continuation sees it.
struct FetchOutcome {
    bool canceled = false;
    bool faulted = false;
};

// Values set remotely by the game's makers. The game gives its defaults; a fetch brings the
// remote values, which take effect when activated. Continuations run on the main thread.
class RemoteSettings : public Service {
public:
    // Every value the game reads, with its default (a number or a text).
    virtual void SetDefaults(const nlohmann::json& defaults) = 0;
    // `cacheExpirationSeconds` 0 accepts no cached values.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the last fetched values the active ones; false when there was nothing new.
    virtual bool Activate() = 0;
    // The active value as text (a number as its digits), or the default.
    virtual std::string GetString(const std::string& key) const = 0;
    // The active value as a whole number; the default when it is not one.
    virtual int64_t GetLong(const std::string& key) const = 0;
};

}  // namespace engine
