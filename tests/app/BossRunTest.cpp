// Whole runs of each map in the real program, headless, by the autopilot with an invulnerable
// character: each map must be won within 25 minutes of game time, its three bosses arriving and
// dying in order, with every event wave of the map's script and of its mini-bosses started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/waves/MapWaveScripts.h"
#include "support/TempDataFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

constexpr double kWinWithin = 25 * 60;  // game seconds
// The program's clock also runs through the start-up and the card offers' short pauses.
constexpr double kClockLimit = kWinWithin + 120;

struct MapRun {
    int map;
    std::vector<std::string> bosses;      // in their order of arrival
    std::vector<std::string> bossEvents;  // started by the mini-bosses
};

const MapRun kRuns[] = {
    {1, {"Axe", "Scarecrow", "CHICKENMAN"}, {"ChickenBoomBoss"}},
    {2, {"Bomber", "Knight", "Spearman"}, {"MuaBom", "SlashBossEz"}},
    {3, {"Monk", "SamuraiMaster", "NinjaMaster"}, {"SlashBoss2"}},
};

void PrintTo(const MapRun& run, std::ostream* os) {
    *os << "map " << run.map;
}

class BossRun : public ::testing::TestWithParam<MapRun> {};

}  // namespace

TEST_P(BossRun, TheMapIsWonWithinTwentyFiveMinutes) {
    const MapRun& run = GetParam();
    testsupport::TempDataFolder data;
    const auto report = data.path / "r.json";
    // Four times the clock: the same fixed physics steps, a quarter of the frames to drive.
    const std::string command = std::string(SWARMBREAK_EXE) +
                                " --headless --skip-intro --autopilot --invulnerable" + " --speed 4 --map " +
                                std::to_string(run.map) + " --max-seconds " +
                                std::to_string(static_cast<int>(kClockLimit)) + " --report " +
                                report.string() + " --data-dir " + data.path.string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string text = ReadFile(report);
    ASSERT_FALSE(text.empty()) << "no report at " << report;
    const auto j = nlohmann::ordered_json::parse(text);

    EXPECT_EQ(j["map"], run.map);
    EXPECT_EQ(j["victory"], true);
    EXPECT_LE(j["gameSeconds"].get<double>(), kWinWithin);
    EXPECT_EQ(j["deaths"], 0);
    const auto& bosses = j["bosses"];
    ASSERT_EQ(bosses.size(), run.bosses.size()) << bosses.dump();
    double last = -1;
    for (size_t i = 0; i < bosses.size(); ++i) {
        SCOPED_TRACE(run.bosses[i]);
        EXPECT_EQ(bosses[i]["name"], run.bosses[i]);
        ASSERT_FALSE(bosses[i]["diedAt"].is_null()) << "still alive at the end";
        // Each arrives after the one before it has died, and dies after it arrived.
        EXPECT_GT(bosses[i]["arrivedAt"].get<double>(), last);
        EXPECT_GT(bosses[i]["diedAt"].get<double>(), bosses[i]["arrivedAt"].get<double>());
        last = bosses[i]["diedAt"].get<double>();
    }

    const std::string log = ReadFile(data.path / "swarmbreak.log");
    std::set<std::string> events(run.bossEvents.begin(), run.bossEvents.end());
    for (const game::WaveEntry& wave : game::MapWaveScript(run.map))
        for (const game::WaveEvent& event : wave.events)
            if (event.kind == game::WaveEvent::Kind::Attack)
                events.insert(game::EventAttackName(event.attack));
    for (const std::string& event : events)
        EXPECT_NE(log.find("Event wave " + event + " starts"), std::string::npos)
            << event << " never started";
}

INSTANTIATE_TEST_SUITE_P(Maps, BossRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<MapRun>& info) {
                             return "Map" + std::to_string(info.param.map);
                         });
