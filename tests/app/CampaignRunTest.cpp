// A campaign in the real program: the autopilot plays a run of map 1, goes home from the result
// screen, claims and spends its gold, and plays on. Whether a run is won or lost does not matter:
// the report's account of each run must add up, and the saved profile must hold the gold and the
// ability levels the report says.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "support/TempDataFolder.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

const char* const kAbilityNames[] = {"Power",     "Recover", "Focus",   "Mastery", "Vigor", "Haste",
                                     "Knowledge", "Extend",  "Explore", "Wisdom",  "Revive"};

}  // namespace

TEST(CampaignRun, ThreeRunsOfMapOneShopBetweenRunsAndTheSavedProfileMatchesTheReport) {
    testsupport::TempDataFolder data;
    const auto report = data.path / "r.json";
    // At 20 times the speed a run of map 1 is a few thousand frames; the limit keeps the test
    // short even if the runs go on, and the first run has always ended long before it.
    const std::string command =
        std::string(SWARMBREAK_EXE) +
        " --headless --skip-intro --autopilot --runs 3 --map 1 --speed 20 --max-seconds 3000" + " --report " +
        report.string() + " --data-dir " + data.path.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const nlohmann::json j = ReadJson(report);
    ASSERT_TRUE(j.is_object()) << "no report at " << report;
    const nlohmann::json& runs = j["runs"];
    ASSERT_GE(runs.size(), 2u) << "the campaign never got past its first result screen";
    ASSERT_LE(runs.size(), 3u);
    // The top-level members are the last run's.
    EXPECT_EQ(j["kills"], runs.back()["kills"]);
    EXPECT_EQ(j["map"], runs.back()["map"]);

    std::map<std::string, int> boughtLevels;
    for (size_t i = 0; i < runs.size(); ++i) {
        const nlohmann::json& run = runs[i];
        SCOPED_TRACE("run " + std::to_string(i + 1));
        for (const auto& name : run["bought"]) ++boughtLevels[name.get<std::string>()];
        EXPECT_GE(run["coinAfterShopping"].get<int>(), 0);
        if (i + 1 == runs.size()) break;
        const nlohmann::json& next = runs[i + 1];
        EXPECT_TRUE(run["over"].get<bool>());
        // After a defeat the same map again; after a victory the next one, which it opened.
        EXPECT_EQ(next["map"].get<int>(), run["map"].get<int>() + (run["victory"].get<bool>() ? 1 : 0));
        // The next result screen pays that run's gold on top of what the shopping left.
        if (next["over"].get<bool>()) {
            EXPECT_EQ(next["coinAfterRun"].get<int>(),
                      run["coinAfterShopping"].get<int>() + next["gold"].get<int>());
        }
    }
    // The first run's payout bought levels on a new profile (it always earns well over 200).
    EXPECT_FALSE(runs[0]["bought"].empty());
    // Three runs over: the program ended at the third result screen, without shopping after it.
    if (runs.back()["over"].get<bool>()) {
        EXPECT_EQ(runs.size(), 3u);
        EXPECT_TRUE(runs.back()["bought"].empty());
    }

    // The saved profile holds what the report says: its gold and each ability's level, which
    // on a new profile is the number of levels bought.
    const nlohmann::json save = ReadJson(data.path / "save" / "playerDM1");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["Coin"], j["profile"]["coin"]);
    int cheapest = INT_MAX;
    for (const auto& a : save["abilities"]) {
        const int id = a["abilityName"].get<int>();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 11);
        const std::string name = kAbilityNames[id];
        EXPECT_EQ(a["level"], j["profile"]["abilities"][name]) << name;
        EXPECT_EQ(a["level"].get<int>(), boughtLevels[name]) << name;
        if (name != "Revive" && a["level"].get<int>() < 10)
            cheapest = std::min(cheapest, a["priceUpdateValue"].get<int>());
    }
    if (runs.back()["over"].get<bool>()) {
        EXPECT_EQ(save["Coin"], runs.back()["coinAfterRun"]);
    } else {
        // The last run is still going: the balance is what the shopping before it left, which
        // the cheapest level on sale costs more than.
        const nlohmann::json& previous = runs[runs.size() - 2];
        EXPECT_EQ(save["Coin"], previous["coinAfterShopping"]);
        EXPECT_LT(save["Coin"].get<int>(), cheapest);
    }
}

TEST(CampaignRun, TheRunsOptionNeedsTheAutopilotAndAtLeastOneRun) {
    auto r = app::ParseOptions({"--autopilot", "--runs", "3"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.runs, 3);
    EXPECT_EQ(app::ParseOptions({}).options.runs, 1);
    EXPECT_FALSE(app::ParseOptions({"--runs", "3"}).error.empty());
    EXPECT_FALSE(app::ParseOptions({"--autopilot", "--runs", "0"}).error.empty());
    EXPECT_FALSE(app::ParseOptions({"--autopilot", "--runs"}).error.empty());
}
