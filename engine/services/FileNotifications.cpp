/*
 * Keeps reminders in three in-memory lists that mirror one JSON file. Opening the store reads the
 * file and then moves reminders that have fallen due from the pending list to the displayed list.
 * The mutating calls change a list and rewrite the whole file before they return, so memory and
 * disk stay in step. Ids come from a counter that is saved with the lists, and a reminder keeps
 * its id when it moves from pending to displayed.
 */
#include "engine/services/FileNotifications.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

// Gives the local wall-clock form of an epoch time for people who read the file. FromJson ignores
// it and takes the number in "fireTime".
std::string LocalTimeText(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

nlohmann::ordered_json ToJson(const FileNotifications::Entry& e) {
    nlohmann::ordered_json j;
    j["id"] = e.id;
    j["channel"] = e.channel;
    j["title"] = e.notification.title;
    j["text"] = e.notification.text;
    j["smallIcon"] = e.notification.smallIcon;
    j["largeIcon"] = e.notification.largeIcon;
    j["fireTime"] = e.notification.fireTime;
    j["fireAt"] = LocalTimeText(e.notification.fireTime);
    return j;
}

// Throws a JSON exception when a required member is missing or has the wrong kind, which Load
// catches. The icons may be missing and are then empty, but an icon of the wrong kind throws too.
FileNotifications::Entry FromJson(const nlohmann::json& j) {
    FileNotifications::Entry e;
    e.id = j.at("id").get<int>();
    e.channel = j.at("channel").get<std::string>();
    e.notification.title = j.at("title").get<std::string>();
    e.notification.text = j.at("text").get<std::string>();
    e.notification.smallIcon = j.value("smallIcon", "");
    e.notification.largeIcon = j.value("largeIcon", "");
    e.notification.fireTime = j.at("fireTime").get<int64_t>();
    return e;
}

}  // namespace

// The order matters: DeliverDue works on the lists that Load fills, and it may save them back at
// once.
FileNotifications::FileNotifications(std::string path, std::function<int64_t()> clock)
    : path_(path.empty() ? Storage::DataFolder() + "/" + kFileName : std::move(path)),
      clock_(std::move(clock)) {
    Load();
    DeliverDue();
}

int64_t FileNotifications::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void FileNotifications::Load() {
    std::optional<std::string> text = Storage::ReadFile(path_);
    if (!text) return;
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    bool good = !j.is_discarded() && j.is_object();
    // Everything is read into locals first, so a failure halfway leaves the members as they were.
    std::vector<NotificationChannel> channels;
    std::vector<Entry> pending, displayed;
    int nextId = 1;
    if (good) {
        // Any member of the wrong kind makes the whole file unusable: a half-read store could
        // drop or double a reminder.
        try {
            for (const auto& c : j.value("channels", nlohmann::json::array()))
                channels.push_back({c.at("id").get<std::string>(), c.value("name", ""),
                                    c.value("description", ""), c.value("importance", 3)});
            for (const auto& p : j.value("pending", nlohmann::json::array())) pending.push_back(FromJson(p));
            for (const auto& d : j.value("displayed", nlohmann::json::array()))
                displayed.push_back(FromJson(d));
            nextId = j.value("nextId", 1);
        } catch (const nlohmann::json::exception&) {
            good = false;
        }
    }
    // Moving the bad file aside keeps its contents from being overwritten by the next Save.
    if (!good) {
        const std::string aside = Storage::MoveAside(path_);
        Log::Error("Notifications: " + path_ + " cannot be read; moved aside to " + aside +
                   "; starting empty");
        return;
    }
    channels_ = std::move(channels);
    pending_ = std::move(pending);
    displayed_ = std::move(displayed);
    nextId_ = nextId;
    // The counter must lie above every id in use, or two reminders could share one. With a stored
    // nextId of 1 and a pending id of 7, the next id is 8.
    for (const Entry& e : pending_) nextId_ = std::max(nextId_, e.id + 1);
    for (const Entry& e : displayed_) nextId_ = std::max(nextId_, e.id + 1);
}

// Writes the full state each time. nextId is stored as well, so ids of cancelled reminders are not
// handed out again after a restart.
void FileNotifications::Save() const {
    nlohmann::ordered_json j;
    j["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels_)
        j["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    j["nextId"] = nextId_;
    j["pending"] = nlohmann::ordered_json::array();
    for (const auto& e : pending_) j["pending"].push_back(ToJson(e));
    j["displayed"] = nlohmann::ordered_json::array();
    for (const auto& e : displayed_) j["displayed"].push_back(ToJson(e));
    Storage::WriteFileAtomic(path_, j.dump(2) + "\n");
}

// Runs once, from the constructor. A reminder that falls due while the store is open therefore
// stays pending until the store is next opened.
void FileNotifications::DeliverDue() {
    const int64_t now = Now();
    bool changed = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A reminder due exactly now counts as due: at time 1000, one set for 1000 is delivered
        // and one for 1001 stays.
        if (it->notification.fireTime > now) {
            ++it;
            continue;
        }
        Log::Info("Reminder: " + it->notification.title + " " + it->notification.text);
        // The entry is moved out before erase destroys its slot; erase then returns the next one
        // to look at.
        displayed_.push_back(std::move(*it));
        it = pending_.erase(it);
        changed = true;
    }
    if (changed) Save();
}

// Registering an id again replaces the channel in place, so ids stay unique among registered
// channels.
void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it =
        std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Save();
}

// Returns the new reminder's id, or -1 for an unregistered channel, in which case nothing is
// stored and no id is used up.
int FileNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; })) {
        Log::Error("Notifications: no channel \"" + channelId + "\"");
        return -1;
    }
    Entry e{nextId_++, channelId, notification};
    pending_.push_back(std::move(e));
    Save();
    // The id is read from the stored entry because e has been moved from.
    return pending_.back().id;
}

// Cancelled reminders are in neither list, so they report Unknown, just like ids that were never
// given out.
NotificationStatus FileNotifications::CheckScheduledNotificationStatus(int id) const {
    auto has = [id](const std::vector<Entry>& list) {
        return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    };
    if (has(pending_)) return NotificationStatus::Scheduled;
    if (has(displayed_)) return NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

// Displayed reminders and the id counter are left alone, so old ids are not reused.
void FileNotifications::CancelAllScheduledNotifications() {
    pending_.clear();
    Save();
}

void FileNotifications::CancelAllDisplayedNotifications() {
    displayed_.clear();
    Save();
}

}  // namespace engine
