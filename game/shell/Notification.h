#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps one reminder to come back pending: every start moves it to eight hours after that start,
// so a player who keeps playing never sees it. Runs once per launch; a second copy (the start
// scene built again) destroys itself.
class Notification : public engine::Component {
public:
    static Notification* instance;
    static constexpr int kHoursLater = 8;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Clears what is on display, registers the channel and schedules the reminder.
    void ScheduleReminder();
};

}  // namespace game
