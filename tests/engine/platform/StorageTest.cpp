/*
 * Covers the everyday behaviour of file storage, preferences and the log in a temporary data
 * folder. Values are written through the public calls and then read back from disk, with
 * Preferences::Reload between the two so that an answer cannot come from memory alone. Damaged
 * preferences go through Storage's move-aside naming, which the Storage test pins separately.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "support/TempDataFolder.h"

using namespace engine;

TEST(Storage, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary) {
    testsupport::TempDataFolder data;
    // Neither folder exists yet, so the first write has to create the parents too.
    std::string path = Storage::DataFolder() + "/deep/folder/file.json";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "first"));
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "second"));
    EXPECT_EQ(*Storage::ReadFile(path), "second");
    EXPECT_FALSE(Storage::Exists(path + ".tmp"));
    EXPECT_FALSE(Storage::ReadFile(path + ".missing").has_value());
}

TEST(Storage, MoveAsideNeverOverwritesAnEarlierCopy) {
    testsupport::TempDataFolder data;
    std::string path = Storage::DataFolder() + "/x";
    Storage::WriteFileAtomic(path, "one");
    EXPECT_EQ(Storage::MoveAside(path), path + ".corrupt");
    // The first move left the path free, so this makes a new file; ".corrupt" is taken by then,
    // and the next copy gets ".corrupt.1".
    Storage::WriteFileAtomic(path, "two");
    EXPECT_EQ(Storage::MoveAside(path), path + ".corrupt.1");
    EXPECT_EQ(*Storage::ReadFile(path + ".corrupt"), "one");
    EXPECT_EQ(*Storage::ReadFile(path + ".corrupt.1"), "two");
}

TEST(Preferences, IntsAndFloatsSurviveAReloadAndKeepTheirKind) {
    testsupport::TempDataFolder data;
    EXPECT_FALSE(Preferences::HasKey("Vibration"));
    EXPECT_EQ(Preferences::GetInt("Vibration", 7), 7);
    Preferences::SetInt("Vibration", 1);
    Preferences::SetFloat("TimeShowAds", 30.5f);
    // A float with a whole value is the case where saving as text could lose its kind.
    Preferences::SetFloat("Whole", 2.0f);
    Preferences::Reload();
    EXPECT_TRUE(Preferences::HasKey("Vibration"));
    EXPECT_EQ(Preferences::GetInt("Vibration"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("TimeShowAds"), 30.5f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Whole"), 2.0f);
    // Asking for the other kind gives the default, as with a missing key.
    EXPECT_EQ(Preferences::GetInt("TimeShowAds", -1), -1);
    Preferences::DeleteKey("Vibration");
    // Shows that the deletion reached the file and not just the values in memory.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("Vibration"));
}

TEST(Preferences, AnUnreadableFileIsKeptAsideAndDefaultsApply) {
    testsupport::TempDataFolder data;
    Storage::WriteFileAtomic(Preferences::FilePath(), "{not json");
    Preferences::Reload();
    // The capture starts after Reload, so the one error counted has to come from the GetInt that
    // follows.
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("Music", 3), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Preferences"), 1);
    EXPECT_EQ(*Storage::ReadFile(Preferences::FilePath() + ".corrupt"), "{not json");
}

TEST(Log, LinesReachTheFileAndListeners) {
    testsupport::TempDataFolder data;
    std::string path = Storage::DataFolder() + "/swarmbreak.log";
    Log::OpenFile(path);
    LogCapture capture;
    Log::Error("Save file not found in somewhere");
    Log::Info("hello");
    // Closed before reading back, so that no line is still waiting in a buffer.
    Log::CloseFile();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    std::string text = *Storage::ReadFile(path);
    EXPECT_NE(text.find("[error] Save file not found in somewhere"), std::string::npos);
    EXPECT_NE(text.find("[info] hello"), std::string::npos);
}
