#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "ProfileTestFolder.h"
#include "engine/platform/Storage.h"
#include "game/meta/SaveSystem.h"

namespace game {
namespace {

using SaveKillTest = ProfileTestFolder;

// The child: saves the profile with gold start, start + 1, ... for ever, and after each save
// returns it tells the parent which value is now confirmed on disk.
[[noreturn]] void SaveForEver(PlayerData data, int32_t start, int confirmFd) {
    for (int32_t n = start;; ++n) {
        data.Coin = n;
        if (!SaveSystem::SavePlayer(data)) ::_exit(3);
        if (::write(confirmFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
    }
}

// Reads a profile file, which must be whole, and returns its gold (-1 when it is not).
int32_t WholeProfileCoin(const std::string& path) {
    auto text = engine::Storage::ReadFile(path);
    if (!text) return -1;
    PlayerData data;
    std::string problem;
    if (!SaveSystem::FromJson(*text, data, &problem) || data.abilities.size() != 11u) {
        ADD_FAILURE() << path << ": " << problem;
        return -1;
    }
    return data.Coin;
}

TEST_F(SaveKillTest, KilledAtAnyMomentASaveLeavesTheLastConfirmedProfileOrTheNext) {
    PlayerData data;
    data.Init();
    data.Coin = 0;
    ASSERT_TRUE(SaveSystem::SavePlayer(data));
    int32_t confirmed = 0;
    std::mt19937 random(14);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int kills = 0, savesSeen = 0;
    for (; kills < 250; ++kills) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForEver(data, confirmed + 1, fds[1]);
        }
        ::close(fds[1]);
        // Once the first save is confirmed the child is in its loop, so the kill below lands at
        // a random point of a later save (or between two).
        int32_t n;
        ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        confirmed = n;
        ++savesSeen;
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;
        // Everything the child confirmed before it died is on disk.
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            confirmed = n;
            ++savesSeen;
        }
        ::close(fds[0]);

        int32_t onDisk = WholeProfileCoin(SaveSystem::SavePath());
        ASSERT_TRUE(onDisk == confirmed || onDisk == confirmed + 1)
            << "kill " << kills << ": confirmed " << confirmed << ", on disk " << onDisk;
        confirmed = onDisk;
        // The backup, when there is one, is a whole earlier profile.
        if (engine::Storage::Exists(SaveSystem::BackupPath())) {
            int32_t backup = WholeProfileCoin(SaveSystem::BackupPath());
            EXPECT_GE(backup, 0);
            EXPECT_LE(backup, onDisk);
        }
    }
    EXPECT_EQ(kills, 250);
    EXPECT_GE(savesSeen, kills);
}

}  // namespace
}  // namespace game
