// A seeded headless run is played the same every time: the same report, frame for frame. Speed
// work that only skips what nobody reads is checked against that, before and after, so the game
// must give it nothing that varies from one run to the next (addresses, wall-clock time, threads).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDataFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The report of a busy invulnerable run of map 1 from its third wave, less its wall-clock time.
nlohmann::ordered_json SeededReport() {
    testsupport::TempDataFolder data;
    const auto report = data.path / "r.json";
    const std::string command =
        std::string(SWARMBREAK_EXE) +
        " --headless --skip-intro --autopilot --invulnerable --map 1 --wave 3 --seed 7" +
        " --max-seconds 90 --report " + report.string() + " --data-dir " + data.path.string() +
        " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string text = ReadFile(report);
    if (text.empty()) return {};
    auto j = nlohmann::ordered_json::parse(text);
    j.erase("wallSeconds");
    return j;
}

}  // namespace

TEST(SeededRun, TwoRunsWithOneSeedGiveTheSameReport) {
    const auto first = SeededReport();
    ASSERT_FALSE(first.empty());
    EXPECT_GT(first["kills"].get<int>(), 0);
    EXPECT_EQ(first["frames"], 5400);
    EXPECT_EQ(SeededReport().dump(), first.dump());
}
