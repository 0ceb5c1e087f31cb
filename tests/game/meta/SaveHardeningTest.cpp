/*
 * Checks how loading copes with a profile that is cut short, empty, not a regular file, missing or
 * out of range, and that gold, prices and counters stop at their limits instead of wrapping. The
 * backup cases save twice, because the second save turns the first profile into the backup; the
 * different gold amounts then tell which file was read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>

#include "ProfileTestFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "game/meta/SaveSystem.h"

namespace game {
namespace {

using SaveHardeningTest = ProfileTestFolder;

PlayerData ProfileWithCoin(int coin) {
    PlayerData data;
    data.Init();
    data.Coin = coin;
    return data;
}

TEST_F(SaveHardeningTest, AnUnreadableProfileIsKeptAsideAndTheBackupIsUsed) {
    const std::string save = SaveSystem::SavePath();
    // The last entry is a marker, not file content: it puts a named pipe at the save path, where
    // an ordinary blocking open for reading would wait for a writer.
    const char* broken[] = {"{\"Coin\": 5", "", "fifo"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Without this, a .corrupt file from the previous round could satisfy the check below.
        std::filesystem::remove_all(folder / "save");
        ASSERT_TRUE(SaveSystem::SavePlayer(ProfileWithCoin(100)));
        ASSERT_TRUE(SaveSystem::SavePlayer(ProfileWithCoin(200)));  // 100 becomes the backup
        std::filesystem::remove(save);
        if (std::string(text) == "fifo")
            ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
        else
            WriteSave(text);
        engine::LogCapture log;
        PlayerData loaded = SaveSystem::LoadPlayer();
        EXPECT_EQ(loaded.Coin, 100);
        EXPECT_EQ(loaded.abilities.size(), 11u);
        EXPECT_TRUE(log.Contains("restored from the backup"));
        // symlink_status inspects the entry without opening it, so a pipe that was moved aside
        // counts as well.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(save + ".corrupt")));
        // The next save starts a new main file; the backup still holds the last good profile.
        ASSERT_TRUE(SaveSystem::SavePlayer(loaded));
        EXPECT_EQ(LoadSaved().Coin, 100);
    }
}

TEST_F(SaveHardeningTest, AMissingMainFileFallsBackToTheBackup) {
    ASSERT_TRUE(SaveSystem::SavePlayer(ProfileWithCoin(100)));
    ASSERT_TRUE(SaveSystem::SavePlayer(ProfileWithCoin(200)));
    std::filesystem::remove(SaveSystem::SavePath());
    EXPECT_EQ(SaveSystem::LoadPlayer().Coin, 100);
}

TEST_F(SaveHardeningTest, ABrokenBackupLeavesWhatTheMainFileHeld) {
    // The mistyped maps member makes the main file faulty and sends the loader to the backup, yet
    // the gold already read from here must survive when the backup fails too.
    WriteSave(R"({"Coin": 77, "maps": 5})");
    ASSERT_TRUE(engine::Storage::WriteFileAtomic(SaveSystem::BackupPath(), "garbage"));
    engine::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadPlayer().Coin, 77);
    EXPECT_TRUE(log.Contains("cannot be used either"));
    EXPECT_EQ(engine::Storage::ReadFile(SaveSystem::BackupPath()), std::string("garbage"));
}

TEST_F(SaveHardeningTest, NegativeGoldAndPricesReadAsZeroAndAreReported) {
    const char* text =
        R"({"Coin": -500, "abilities": [{"abilityName": 0, "priceUpdateValue": -2147483648}]})";
    WriteSave(text);
    engine::LogCapture log;
    PlayerData data = SaveSystem::LoadPlayer();
    EXPECT_EQ(data.Coin, 0);
    ASSERT_EQ(data.abilities.size(), 1u);
    EXPECT_EQ(data.abilities[0].priceUpdateValue, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Coin -500 is below 0"), 1);
    EXPECT_EQ(engine::Storage::ReadFile(SaveSystem::SavePath() + ".corrupt"), std::string(text));
}

TEST_F(SaveHardeningTest, CountersAndPricesSaturateAtTheTopOfTheRange) {
    PlayerData data;
    data.Init();
    for (auto& record : data.CurrentAchievements) record->value = INT_MAX;
    for (auto& record : data.CurrentAchievements) record->AddProgress();
    for (auto& record : data.CurrentAchievements) EXPECT_EQ(record->value, INT_MAX);
    data.abilities[0].priceUpdateValue = INT_MAX - 50;
    data.UpdateAbility(data.abilities[0].abilityName);
    EXPECT_EQ(data.abilities[0].priceUpdateValue, INT_MAX);
    EXPECT_EQ(data.abilities[0].level, 1);
    data.Coin = INT_MAX;
    data.UpdateCoin(INT_MAX);
    EXPECT_EQ(data.Coin, INT_MAX);
    // INT_MAX + INT_MIN is -1, one below the floor, so the gold ends at 0.
    data.UpdateCoin(INT_MIN);
    EXPECT_EQ(data.Coin, 0);
}

}  // namespace
}  // namespace game
