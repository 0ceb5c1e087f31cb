// The reminder to come back: every start leaves exactly one pending, eight hours after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/FileNotifications.h"
#include "engine/services/Services.h"
#include "game/shell/Notification.h"
#include "support/TempDataFolder.h"

namespace {

// Fire times are in whole seconds, so eight hours is 28,800.
constexpr int64_t kHour = 3600;

class NotificationTest : public ::testing::Test {
protected:
    // One launch of the game at `now`: a fresh engine, the store read from the file, the
    // component's start.
    const engine::FileNotifications* Launch(int64_t now) {
        // Only the file in the data folder carries over from one launch to the next, as it would
        // between real starts. A store pointer from an earlier launch must not be used after this.
        engine = std::make_unique<engine::Engine>(1);
        auto store = std::make_unique<engine::FileNotifications>(Path(), [now] { return now; });
        // Taken before the move below, which leaves the unique_ptr empty.
        const engine::FileNotifications* raw = store.get();
        // The store has to be in place before the component starts, since that start does the
        // scheduling.
        engine::Services::Get(*engine).notifications = std::move(store);
        engine->CreateGameObject("Notification")->AddComponent<game::Notification>();
        engine->Step(1.0f / 60);
        engine->Step(1.0f / 60);
        return raw;
    }
    // Objects are destroyed while the engine they belong to still exists; a test that never
    // launched has none.
    void TearDown() override {
        if (engine) engine->scenes.DestroyAll();
    }
    std::string Path() const { return (data.path / engine::FileNotifications::kFileName).string(); }

    // Declared before the engine, so it is destroyed after it and the folder outlasts whatever the
    // engine holds.
    testsupport::TempDataFolder data;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(NotificationTest, TwoStartsAnHourApartLeaveOneReminderEightHoursAfterTheSecond) {
    const int64_t first = 1'800'000'000;
    const engine::FileNotifications* store = Launch(first);
    ASSERT_EQ(store->pending().size(), 1u);
    EXPECT_EQ(store->pending()[0].notification.fireTime, first + 8 * kHour);
    ASSERT_EQ(store->channels().size(), 1u);
    EXPECT_EQ(store->channels()[0].id, "channel_id");

    store = Launch(first + kHour);
    ASSERT_EQ(store->pending().size(), 1u);
    const auto& reminder = store->pending()[0];
    // Nine hours after the first start: the first reminder, due at eight, has been replaced and
    // not kept beside the new one.
    EXPECT_EQ(reminder.notification.fireTime, first + kHour + 8 * kHour);
    EXPECT_EQ(reminder.notification.title, "Hey! Comeback!");
    EXPECT_EQ(reminder.notification.text, "Let's survive!");
    EXPECT_EQ(reminder.channel, "channel_id");
    EXPECT_EQ(store->channels().size(), 1u);  // registering again is harmless
}

TEST_F(NotificationTest, AReminderThatFellDueIsShownAtTheNextStartAndThenCleared) {
    const int64_t first = 1'800'000'000;
    Launch(first);
    // Created after the first launch, so it hears only the second.
    engine::LogCapture log;
    // The store opens nine hours later: the reminder was due, it shows, and the start clears it.
    const engine::FileNotifications* store = Launch(first + 9 * kHour);
    EXPECT_TRUE(log.Contains("Reminder: Hey! Comeback! Let's survive!"));
    EXPECT_TRUE(store->displayed().empty());
    ASSERT_EQ(store->pending().size(), 1u);
    EXPECT_EQ(store->pending()[0].notification.fireTime, first + 17 * kHour);
}

TEST_F(NotificationTest, AnUnreadableStoreIsKeptAsideAndTheStartSchedulesAfresh) {
    // One text that is not valid JSON, one valid but with an entry that has nothing but an id, and
    // one with an array at the top in place of an object.
    for (const char* bad : {"{ broken", R"({"pending": [{"id": "x"}]})", "[1, 2]"}) {
        // Emptying the folder keeps the previous round's .corrupt file from satisfying this
        // round's check.
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directories(data.path);
        std::ofstream(Path()) << bad;
        engine::LogCapture log;
        const engine::FileNotifications* store = Launch(1'800'000'000);
        EXPECT_TRUE(std::filesystem::exists(Path() + ".corrupt")) << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "moved aside"), 1) << bad;
        EXPECT_EQ(store->pending().size(), 1u) << bad;
    }
}

}  // namespace
