#pragma once
#include <cstdint>
#include <string>

#include "engine/services/Service.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int64_t fireTime = 0;  // seconds since the epoch
};

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

// The device's local notifications: channels, scheduled reminders, the ones on display.
class NotificationService : public Service {
public:
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id, or -1 when the channel is unknown.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    // The device's clock, seconds since the epoch.
    virtual int64_t Now() const = 0;
};

}  // namespace engine
