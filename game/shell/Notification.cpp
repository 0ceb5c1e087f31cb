/*
 * Schedules a comeback reminder from the copy that claimed instance in Awake; Start checks that
 * claim again, so a rejected copy schedules nothing.
 */
#include "game/shell/Notification.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace game {

Notification* Notification::instance = nullptr;

void Notification::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject);
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject);
}

void Notification::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Notification::Start() {
    if (instance == this) ScheduleReminder();
}

void Notification::ScheduleReminder() {
    engine::NotificationService& service = engine::Services::Get(engine()).Notifications();
    service.CancelAllDisplayedNotifications();
    service.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 3});
    engine::LocalNotification reminder;
    reminder.title = "Hey! Comeback!";
    reminder.text = "Let's survive!";
    reminder.smallIcon = "icon";
    reminder.largeIcon = "logo";
    // In seconds: 8 x 3600 = 28800 after the service's present time.
    reminder.fireTime = service.Now() + kHoursLater * 3600;
    // This first send is a trial: its status tells whether the service takes the reminder before
    // anything pending is removed.
    const int id = service.SendNotification(reminder, "channel_id");
    // Only a reminder the service accepted may replace the older ones: with none scheduled the
    // older reminders stay.
    if (service.CheckScheduledNotificationStatus(id) != engine::NotificationStatus::Scheduled) return;
    // Cancelling removes the trial together with the older reminders, so the reminder has to be
    // sent again.
    service.CancelAllScheduledNotifications();
    service.SendNotification(reminder, "channel_id");
    engine::Log::Info("Reminder scheduled in " + std::to_string(kHoursLater) + " h");
}

}  // namespace game
