/*
 * Gives profile tests a private place on disk and a clean static state. SetUp points the storage
 * layer at a fresh temporary path and resets the shared profile context; TearDown resets it again
 * and deletes the folder. The static helpers work on SaveSystem::SavePath, which follows that data
 * folder, so call them only after SetUp.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Storage.h"
#include "game/meta/PlayerData.h"
#include "game/meta/SaveSystem.h"

namespace game {

// Gives each test its own empty data folder and a profile context with no game manager.
class ProfileTestFolder : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("swarmbreak_meta_") + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name();
        // Parameterised tests have a slash in their names, which would otherwise create nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder);
        engine::Storage::SetDataFolder(folder.string());
        PlayerData::Context() = {};
    }

    void TearDown() override {
        PlayerData::Context() = {};
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static std::optional<std::string> SavedText() { return engine::Storage::ReadFile(SaveSystem::SavePath()); }

    static void WriteSave(const std::string& text) {
        ASSERT_TRUE(engine::Storage::WriteFileAtomic(SaveSystem::SavePath(), text));
    }

    // What the game does at start-up: load, complete with defaults, save at once.
    static PlayerData StartGame() {
        PlayerData data = SaveSystem::LoadPlayer();
        data.Init();
        SaveSystem::SavePlayer(data);
        return data;
    }

    static PlayerData LoadSaved() {
        PlayerData data;
        auto text = SavedText();
        EXPECT_TRUE(text.has_value());
        // EXPECT does not leave the function, so this guard keeps an absent file from being
        // dereferenced; the caller then gets a default profile.
        if (text) {
            EXPECT_TRUE(SaveSystem::FromJson(*text, data));
        }
        return data;
    }
};

}  // namespace game
