/*
 * Plants things that are not plain files of a sensible size, and preference files with bad
 * members, where the game reads, and checks that each is refused or clamped, logged and kept aside
 * while good values survive. Make sets up the obstacles, and the Storage and Preferences tests
 * loop over the same kOddKinds, so both face the same set. Paths come from DataFolder and
 * FilePath, so a TempDataFolder is created before either is asked for. A LogCapture then counts
 * the error lines.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "support/TempDataFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Things that can stand where a file the game reads should be. None may block or be read whole.
enum class Odd { Fifo, EndlessDevice, Folder, Oversized };

// The path must still be free, as mkfifo and create_symlink fail on an existing entry. A failed
// ASSERT returns from this function only: the failure is recorded, but the calling test carries
// on.
void Make(Odd kind, const std::string& path) {
    switch (kind) {
        case Odd::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Odd::EndlessDevice:
            // /dev/zero never reports an end, so code that reads until end of file would not
            // finish.
            fs::create_symlink("/dev/zero", path);
            break;
        case Odd::Folder:
            fs::create_directories(path);
            break;
        case Odd::Oversized:
            // Sparse: one byte past the cap costs no disk.
            ASSERT_TRUE(Storage::WriteFileAtomic(path, "{}"));
            fs::resize_file(path, Storage::kMaxReadBytes + 1);
            break;
    }
}

// The tests see only what is listed here, so a new Odd value needs an entry as well as a case in
// Make.
const Odd kOddKinds[] = {Odd::Fifo, Odd::EndlessDevice, Odd::Folder, Odd::Oversized};

}  // namespace

TEST(StorageHardening, OnlyRegularFilesWithinTheCapAreRead) {
    testsupport::TempDataFolder data;
    for (Odd kind : kOddKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The enum's number keeps the kinds apart in the one shared folder: Fifo becomes /odd0,
        // Oversized /odd3.
        std::string path = Storage::DataFolder() + "/odd" + std::to_string(static_cast<int>(kind));
        Make(kind, path);
        std::string problem;
        // A plain blocking open of the Fifo would wait for a writer that never comes, so a mistake
        // there shows as a hang rather than a failed check.
        EXPECT_FALSE(Storage::ReadFile(path, &problem).has_value());
        EXPECT_FALSE(problem.empty());
    }
    // Exactly at the cap is still one of ours.
    std::string big = Storage::DataFolder() + "/big";
    ASSERT_TRUE(Storage::WriteFileAtomic(big, ""));
    // With the Oversized case this pins the limit from both sides: kMaxReadBytes is read in full,
    // one byte more is refused.
    fs::resize_file(big, Storage::kMaxReadBytes);
    auto text = Storage::ReadFile(big);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), Storage::kMaxReadBytes);
}

TEST(StorageHardening, AReplacedFileBecomesTheBackup) {
    testsupport::TempDataFolder data;
    std::string path = Storage::DataFolder() + "/p";
    std::string backup = path + ".bak";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "one", backup));
    EXPECT_FALSE(Storage::Exists(backup));  // nothing was replaced
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "two", backup));
    // Only one generation is kept. After the second write the backup holds "one"; this third write
    // replaces it with "two".
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "three", backup));
    EXPECT_EQ(*Storage::ReadFile(path), "three");
    EXPECT_EQ(*Storage::ReadFile(backup), "two");
    EXPECT_FALSE(Storage::Exists(path + ".tmp"));
    EXPECT_FALSE(Storage::Exists(backup + ".tmp"));
}

TEST(PreferencesHardening, AnyOddThingInThePlaceOfTheFileIsLoggedAndMovedAside) {
    for (Odd kind : kOddKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A new folder for each kind, so a ".corrupt" entry left by the one before cannot satisfy
        // the check below.
        testsupport::TempDataFolder data;
        Make(kind, Preferences::FilePath());
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt("Music", 3), 3);
        EXPECT_EQ(log.Count(LogLevel::Error, "Preferences"), 1);
        // symlink_status looks at the entry itself, so for EndlessDevice it is the moved link that
        // counts, not the device it leads to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Preferences::FilePath() + ".corrupt")));
        // No separate save call is made: the value has to outlive Reload, in the place the odd
        // thing was moved out of.
        Preferences::SetInt("Music", 1);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("Music"), 1);
    }
}

TEST(PreferencesHardening, BadMembersAreLoggedTheFileKeptAsideAndGoodMembersKept) {
    struct Case {
        const char* text;
        const char* logged;  // in the one error line
        int bigInt;          // what "Big" reads as
        float huge;          // what "Huge" reads as
    };
    // Each row has one bad member beside good ones. 4294967296 is 2^32, which would wrap to 0 if
    // cut to 32 bits, so INT_MAX proves clamping; likewise 1e300 must become FLT_MAX, not
    // infinity.
    const Case cases[] = {
        {R"({"Music": 1, "Big": 5, "Name": "x", "Huge": 2.5})", "Name is not a number", 5, 2.5f},
        {R"({"Music": 1, "Big": 5, "Nested": [[1], 2], "Huge": 2.5})", "Nested is not a number", 5, 2.5f},
        {R"({"Music": 1, "Big": 4294967296, "Huge": 2.5})", "Big 4294967296 is above", INT_MAX, 2.5f},
        {R"({"Music": 1, "Big": -9000000000, "Huge": 2.5})", "Big -9000000000 is outside", INT_MIN, 2.5f},
        {R"({"Music": 1, "Big": 5, "Huge": 1e300})", "Huge", 5, FLT_MAX},
        {R"({"Music": 1, "Big": 5, "Huge": -1e300})", "Huge", 5, -FLT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::TempDataFolder data;
        ASSERT_TRUE(Storage::WriteFileAtomic(Preferences::FilePath(), c.text));
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt("Music"), 1);
        EXPECT_EQ(Preferences::GetInt("Big"), c.bigInt);
        EXPECT_EQ(Preferences::GetFloat("Huge"), c.huge);
        EXPECT_EQ(log.Count(LogLevel::Error, c.logged), 1);
        // Comparing the optional itself makes a missing copy a failed check instead of a
        // dereference of nothing.
        EXPECT_EQ(Storage::ReadFile(Preferences::FilePath() + ".corrupt"), std::string(c.text));
        // The next change writes the good members, clamped, and they read back as they were.
        Preferences::SetInt("Sound", 0);
        Preferences::Reload();
        // A second capture, because the first already holds the error of the original load.
        LogCapture reload;
        EXPECT_EQ(Preferences::GetInt("Music"), 1);
        EXPECT_EQ(Preferences::GetInt("Big"), c.bigInt);
        EXPECT_EQ(Preferences::GetFloat("Huge"), c.huge);
        EXPECT_EQ(reload.Count(LogLevel::Error), 0);
    }
}

TEST(PreferencesHardening, AGoodFileIsLeftAsItIs) {
    testsupport::TempDataFolder data;
    // Both int limits are themselves valid, so neither may be clamped or logged. 30.5 is exact in
    // binary, which allows the plain equality check below.
    const std::string text = R"({"Music": 1, "Big": 2147483647, "Small": -2147483648, "Ads": 30.5})";
    ASSERT_TRUE(Storage::WriteFileAtomic(Preferences::FilePath(), text));
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("Big"), INT_MAX);
    EXPECT_EQ(Preferences::GetInt("Small"), INT_MIN);
    EXPECT_EQ(Preferences::GetFloat("Ads"), 30.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Byte for byte the same text: merely reading good preferences must not write them out again.
    EXPECT_EQ(Storage::ReadFile(Preferences::FilePath()), text);
    EXPECT_FALSE(Storage::Exists(Preferences::FilePath() + ".corrupt"));
}
