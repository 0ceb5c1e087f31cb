/*
 * Starts the built program through the shell with different options and judges it from outside, by
 * its exit code and the files it leaves. RunProgram turns each launch into one number for the
 * tests to compare. Tests that need files give the program their own temporary data folder and
 * read the results there after it has exited.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/TempDataFolder.h"

namespace {

// The real program, as a player or CI starts it.
std::string Program() { return SWARMBREAK_EXE; }

// Gives -1 when the program was killed by a signal, so a crash matches no expected exit code. The
// shell splits args, so a path in it must hold no spaces.
int RunProgram(const std::string& args) {
    int status = std::system((Program() + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(HeadlessStart, ReachesTheMenuWritesTheSaveAndExits) {
    testsupport::TempDataFolder data;
    std::string dir = data.path.string();
    ASSERT_EQ(RunProgram("--headless --data-dir " + dir + " --max-seconds 12"), 0);
    std::ifstream in(data.path / "save" / "playerDM1");
    ASSERT_TRUE(in.good());
    std::stringstream ss;
    ss << in.rdbuf();
    // ordered_json keeps the keys in file order; plain json would sort them and the comparison
    // below would fail.
    auto j = nlohmann::ordered_json::parse(ss.str());
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"maps", "abilities", "CurrentAchievements", "Coin"}));
    EXPECT_NE(ss.str().find("\n    "), std::string::npos);  // pretty-printed
    std::ifstream log(data.path / "swarmbreak.log");
    std::stringstream logText;
    logText << log.rdbuf();
    EXPECT_NE(logText.str().find("Menu ready"), std::string::npos);
}

TEST(HeadlessStart, BadOptionsExitWithTwo) {
    EXPECT_EQ(RunProgram("--no-such-option"), 2);
    EXPECT_EQ(RunProgram("--map 9"), 2);
    EXPECT_EQ(RunProgram("--wave 16"), 2);
    EXPECT_EQ(RunProgram("--help"), 0);
}

TEST(HeadlessStart, AReportThatCannotBeWrittenExitsWithFour) {
    testsupport::TempDataFolder data;
    std::string dir = data.path.string();
    // A folder already sits at the report's path, so no file can be opened there.
    std::filesystem::create_directories(data.path / "taken.json");
    const std::string args = "--headless --skip-intro --data-dir " + dir + " --max-seconds 1 --report ";
    EXPECT_EQ(RunProgram(args + dir + "/no/such/folder/r.json"), 4);
    EXPECT_EQ(RunProgram(args + dir + "/taken.json"), 4);
    EXPECT_TRUE(std::filesystem::is_directory(data.path / "taken.json"));
    // The same options with a writable path give 0, so the 4 above comes from the path alone.
    EXPECT_EQ(RunProgram(args + dir + "/r.json"), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path / "r.json"));
}

TEST(HeadlessStart, GalleryRunsEveryEnemyKindHeadless) {
    testsupport::TempDataFolder data;
    EXPECT_EQ(RunProgram("--headless --gallery --data-dir " + data.path.string() + " --max-seconds 20"), 0);
}
