// Three minutes of map 1 played by the autopilot in the real program: the report and the log must
// show a run that fought, levelled through the card offer, collected pickups and moved along the
// wave timeline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "support/TempDataFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The start scene's 4 s, the loading scene's 6 s and the level loader's 3 s come before the run.
constexpr double kStartUp = 13;
constexpr double kRunFor = 180;

}  // namespace

TEST(AutopilotRun, ThreeMinutesOfMapOneFightLevelAndMoveAlongTheTimeline) {
    testsupport::TempDataFolder data;
    const auto report = data.path / "r.json";
    const std::string command = std::string(SWARMBREAK_EXE) +
                                " --headless --autopilot --map 1 --max-seconds " +
                                std::to_string(static_cast<int>(kRunFor)) + " --report " + report.string() +
                                " --data-dir " + data.path.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::string text = ReadFile(report);
    ASSERT_FALSE(text.empty()) << "no report at " << report;
    auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"map", "victory", "waveReached", "kills", "level", "gold",
                                              "gameSeconds", "frames", "wallSeconds", "bosses", "deaths",
                                              "revives", "skills", "passives", "chests", "timeline",
                                              "damageBySkill", "damageTaken", "runs", "profile"}));
    // A single run is also the campaign's one entry.
    ASSERT_EQ(j["runs"].size(), 1u);
    EXPECT_EQ(j["runs"][0]["kills"], j["kills"]);
    // Three minutes stay before the first boss.
    EXPECT_TRUE(j["bosses"].is_array());
    EXPECT_TRUE(j["bosses"].empty());
    EXPECT_EQ(j["map"], 1);
    EXPECT_EQ(j["victory"], false);
    EXPECT_GT(j["kills"].get<int>(), 0);
    EXPECT_GT(j["level"].get<int>(), 2);
    EXPECT_GE(j["gold"].get<int>(), 0);
    EXPECT_GE(j["waveReached"].get<int>(), 2);
    EXPECT_EQ(j["frames"].get<int64_t>(), static_cast<int64_t>(kRunFor * 60));
    EXPECT_GT(j["wallSeconds"].get<double>(), 0);
    // A sample every 5 game seconds from the run's start; the skills dealt the damage.
    const auto& timeline = j["timeline"];
    ASSERT_GE(timeline.size(), 2u);
    EXPECT_NEAR(static_cast<double>(timeline.size()), j["gameSeconds"].get<double>() / 5 + 1, 1.01);
    for (size_t i = 0; i < timeline.size(); ++i) EXPECT_DOUBLE_EQ(timeline[i]["at"].get<double>(), 5.0 * i);
    EXPECT_EQ(timeline.back()["kills"].get<int>() <= j["kills"].get<int>(), true);
    EXPECT_GT(timeline.back()["enemies"].get<int>() + timeline[timeline.size() / 2]["enemies"].get<int>(), 0);
    ASSERT_FALSE(j["skills"].empty());
    int levels = 0;
    for (auto& [name, lv] : j["skills"].items()) levels += lv.get<int>();
    for (auto& [name, lv] : j["passives"].items()) levels += lv.get<int>();
    ASSERT_FALSE(j["damageBySkill"].empty());
    for (auto& [name, dealt] : j["damageBySkill"].items()) {
        EXPECT_TRUE(j["skills"].contains(name)) << name << " dealt damage but is not owned";
        EXPECT_GT(dealt.get<double>(), 0);
    }
    const std::string log = ReadFile(data.path / "swarmbreak.log");
    // The run's game clock covers the time after the start-up, less the pauses of the card offers
    // and of the rewarded videos watched for them (15 s each).
    const double played = j["gameSeconds"].get<double>();
    const int videos = CountOf(log, "] Showing");
    EXPECT_LE(played, kRunFor - kStartUp + 0.5);
    EXPECT_GE(played, kRunFor - kStartUp - 20 - 15 * videos);

    // Every level-up went through a card; the last pick may still be closing when time runs out.
    const int picks = CountOf(log, "Card picked: ");
    const int level = j["level"].get<int>();
    EXPECT_TRUE(picks == level - 1 || picks == level) << picks << " picks at level " << level;
    // Every pick but heals and gold is a level owned; chests add levels without a card.
    EXPECT_GE(levels + CountOf(log, "Card picked: Health HP") + CountOf(log, "Card picked: Gold"), picks - 1);
    EXPECT_NE(log.find("Wave 2 starts"), std::string::npos) << "the timeline did not reach wave 2";
    // Collections are not logged one by one: the levels above already needed the gems picked up.
    EXPECT_EQ(log.find("Pickup: "), std::string::npos);
}

TEST(AutopilotRun, AWaveChosenOnTheCommandLineStartsTheRunThereWithAFreshCharacter) {
    testsupport::TempDataFolder data;
    const auto report = data.path / "r.json";
    const std::string command =
        std::string(SWARMBREAK_EXE) +
        " --headless --skip-intro --autopilot --invulnerable --wave 7 --map 2 --max-seconds 20" +
        " --report " + report.string() + " --data-dir " + data.path.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto j = nlohmann::ordered_json::parse(ReadFile(report));
    EXPECT_EQ(j["map"], 2);
    EXPECT_EQ(j["waveReached"], 7);
    EXPECT_LE(j["level"].get<int>(), 3);  // a new run's character, one or two cards in
    EXPECT_EQ(j["deaths"], 0);
    EXPECT_EQ(j["revives"], 0);
    const std::string log = ReadFile(data.path / "swarmbreak.log");
    EXPECT_NE(log.find("Wave 7 starts"), std::string::npos);
    EXPECT_EQ(log.find("Wave 6 starts"), std::string::npos);
}

TEST(AutopilotRun, TheOptionsTakeTheAutopilotAndTheReportFile) {
    auto r = app::ParseOptions({"--headless", "--autopilot", "--report", "out.json"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.autopilot);
    EXPECT_EQ(r.options.report, "out.json");
    EXPECT_FALSE(app::ParseOptions({"--report"}).error.empty());
    EXPECT_FALSE(app::ParseOptions({"--report", "--autopilot"}).error.empty());
    EXPECT_FALSE(app::ParseOptions({}).options.autopilot);
}
