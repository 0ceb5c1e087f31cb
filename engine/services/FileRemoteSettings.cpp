/*
 * Serves settings from three layers: defaults, values fetched from a file, and active values.
 * FetchAsync only queues a callback; the next Tick reads the file, fills the fetched layer and
 * reports to the waiting callbacks. Fetched values stay invisible to the getters until Activate
 * copies them into the active layer. The getters look at the active layer first and then at the
 * defaults.
 */
#include "engine/services/FileRemoteSettings.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {

FileRemoteSettings::FileRemoteSettings(std::string path)
    : path_(path.empty() ? Storage::DataFolder() + "/" + kFileName : std::move(path)) {}

// Anything but an object is ignored and the earlier defaults stay, so defaults_ can be searched by
// key without a check.
void FileRemoteSettings::SetDefaults(const nlohmann::json& defaults) {
    if (defaults.is_object()) defaults_ = defaults;
}

void FileRemoteSettings::FetchAsync(double /*cacheExpirationSeconds*/,
                                    std::function<void(FetchOutcome)> done) {
    // The file is read afresh on every fetch: there is no cache to expire.
    info_.lastFetchStatus = FetchStatus::Pending;
    // Several fetches queued before one Tick share a single read of the file and get the same
    // outcome.
    pending_.push_back(std::move(done));
}

void FileRemoteSettings::Tick(Engine&) {
    if (!pending_.empty()) FinishFetch();
}

void FileRemoteSettings::FinishFetch() {
    if (pending_.empty()) return;
    // A failure leaves fetched_ and fetchedFresh_ alone, so an earlier successful fetch can still
    // be activated.
    auto fail = [this] {
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Error;
    };
    std::optional<std::string> text = Storage::ReadFile(path_);
    if (!text) {
        Log::Info("Remote settings: no " + path_ + "; the stored values or the defaults apply");
        fail();
    } else {
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            const std::string aside = Storage::MoveAside(path_);
            Log::Error("Remote settings: " + path_ + " is not a JSON object; moved aside to " + aside +
                       "; the stored values or the defaults apply");
            fail();
        } else {
            // Built from nothing on each fetch: a key gone from the file falls back to its default
            // after Activate, not to its previous active value.
            nlohmann::json values = nlohmann::json::object();
            for (auto& [key, value] : parsed.items()) {
                auto def = defaults_.find(key);
                const bool number = value.is_number();
                const bool textValue = value.is_string();
                if (!number && !textValue) {
                    Log::Error("Remote settings: \"" + key +
                               "\" is neither a number nor a text; its default applies");
                    continue;
                }
                // The kind is checked in one direction. With a default of 5 the text "7" is
                // dropped, while a number is accepted over a text default because GetString can
                // turn it into text.
                if (def != defaults_.end() && def->is_number() && !number) {
                    Log::Error("Remote settings: \"" + key + "\" should be a number; its default applies");
                    continue;
                }
                values[key] = value;
            }
            fetched_ = std::move(values);
            fetchedFresh_ = true;
            info_.lastFetchStatus = FetchStatus::Success;
            info_.failureReason = FetchFailureReason::None;
        }
    }
    FetchOutcome outcome;
    outcome.faulted = info_.lastFetchStatus != FetchStatus::Success;
    // The list is emptied before the callbacks run, so a callback may call FetchAsync again; that
    // request waits for the next FinishFetch.
    auto callbacks = std::move(pending_);
    pending_.clear();
    for (auto& done : callbacks)
        if (done) done(outcome);
}

// Returns true once per successful fetch; further calls return false until another fetch succeeds.
bool FileRemoteSettings::Activate() {
    if (!fetchedFresh_) return false;
    active_ = fetched_;
    fetchedFresh_ = false;
    return true;
}

// The pointer leads into active_ or defaults_, so it must not be kept across Activate or
// SetDefaults.
const nlohmann::json* FileRemoteSettings::Value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return &*it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &*it;
    return nullptr;
}

// Numbers come back as text, such as 5 as "5" and 1.5 as "1.5". An unknown key gives an empty
// text.
std::string FileRemoteSettings::GetString(const std::string& key) const {
    const nlohmann::json* v = Value(key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return std::to_string(v->get<int64_t>());
    return v->dump();
}

// Accepts integers and floats without a fraction, so 3.0 gives 3. An active 2.5 is passed over for
// the default, and 0 is returned when neither layer has a whole number.
int64_t FileRemoteSettings::GetLong(const std::string& key) const {
    auto whole = [](const nlohmann::json& v, int64_t& out) {
        if (v.is_number_integer()) {
            out = v.get<int64_t>();
            return true;
        }
        if (v.is_number_float()) {
            double d = v.get<double>();
            if (std::isfinite(d) && std::floor(d) == d) {
                out = static_cast<int64_t>(d);
                return true;
            }
        }
        return false;
    };
    int64_t out = 0;
    if (auto it = active_.find(key); it != active_.end() && whole(*it, out)) return out;
    if (auto it = defaults_.find(key); it != defaults_.end() && whole(*it, out)) return out;
    return 0;
}

}  // namespace engine
