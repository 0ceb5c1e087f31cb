#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/NotificationService.h"

namespace engine {

// Local notifications kept in "notifications.json" in the data folder: the channels, the pending
// reminders (title, text, icons, fire time) and the ones on display. A desktop has no tray that
// fires reminders while the game is closed, so a reminder that fell due is shown (logged as
// "Reminder: ...") when the store opens at the next start and counts as displayed from then on.
// Every change is written at once; a file that cannot be read is moved aside with a ".corrupt"
// suffix and the store starts empty.
class FileNotifications : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    struct Entry {
        int id = 0;
        std::string channel;
        LocalNotification notification;
    };

    // `clock` gives the time in seconds since the epoch (the system clock when empty).
    explicit FileNotifications(std::string path = {}, std::function<int64_t()> clock = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) const override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    int64_t Now() const override;

    const std::vector<Entry>& pending() const { return pending_; }
    const std::vector<Entry>& displayed() const { return displayed_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

private:
    void Load();
    void Save() const;
    void DeliverDue();

    std::string path_;
    std::function<int64_t()> clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> pending_;
    std::vector<Entry> displayed_;
    int nextId_ = 1;
};

}  // namespace engine
