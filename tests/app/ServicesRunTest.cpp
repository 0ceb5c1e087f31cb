// The services in whole runs: the analytics file of a headless autopilot run, and the autopilot's
// paid reroll through a rewarded video.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LocalVideoNetwork.h"
#include "engine/services/Services.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/UICardReward.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/VarnoBridge.h"
#include "game/ui/UIGamePlay.h"
#include "support/GameFixture.h"

namespace {

std::vector<std::string> EventNames(const std::filesystem::path& path) {
    std::vector<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        if (j.is_discarded()) continue;
        EXPECT_TRUE(j.contains("time")) << line;
        names.push_back(j["name"]);
    }
    return names;
}

// The events the game reports without parameters, as its log records them, in order.
std::vector<std::string> LoggedEvents(const std::filesystem::path& log) {
    std::vector<std::string> names;
    std::ifstream in(log);
    const std::string mark = "[info] analytics: ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(mark, 0) == 0) names.push_back(line.substr(mark.size()));
    return names;
}

TEST(ServicesRun, AHeadlessAutopilotRunRecordsTheEventsItReachesInOrder) {
    testsupport::TempDataFolder data;
    // Short videos, so the chests' claim-all videos of five minutes of play are watched quickly.
    std::ofstream(data.path / "videos.json") << R"({"videoSeconds": 3})";
    const std::string command = std::string(SWARMBREAK_EXE) +
                                " --headless --skip-intro --autopilot --map 1 --max-seconds 300 --data-dir " +
                                data.path.string() + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::vector<std::string> events = EventNames(data.path / engine::JsonLinesAnalytics::kFileName);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "app_open");
    EXPECT_EQ(events[1], "Playing_Level_001");
    const std::set<std::string> table = {"Playing_Level_001", "Playing_Victory_1", "Playing_Lose_1",
                                         "Reroll_Skill",      "FreeReroll_Skill",  "ADS_Shop",
                                         "ClaimAll_Treasure", "ad_impression"};
    std::vector<std::string> plain;
    int impressions = 0;
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_TRUE(table.count(events[i])) << events[i];
        if (events[i] != "ad_impression") {
            plain.push_back(events[i]);
            continue;
        }
        ++impressions;
        // A paid impression follows the request that asked for its video.
        const std::string& asked = events[i - 1];
        EXPECT_TRUE(asked == "ClaimAll_Treasure" || asked == "Reroll_Skill" || asked == "ADS_Shop") << asked;
    }
    EXPECT_GT(impressions, 0) << "no video was watched in five minutes";
    // Every event the game reported reached the file, in the order it was reported.
    EXPECT_EQ(plain, LoggedEvents(data.path / "swarmbreak.log"));
}

class AutopilotRerollTest : public testsupport::GameFixture {};

TEST_F(AutopilotRerollTest, TheAutopilotPaysForANewDealWithAReadyVideoAndWaitsForIt) {
    engine::LocalVideoSettings s;
    s.initSeconds = 0;
    s.loadSeconds = 0.2;
    s.videoSeconds = 1;
    engine::Services::Get(e).videos = std::make_unique<engine::LocalVideoNetwork>(e, nullptr, s);
    LoadRun(false);  // the first offer is open
    game::ApplovinBridge* ads = e.CreateGameObject("ApplovinBridge")->AddComponent<game::ApplovinBridge>();
    e.CreateGameObject("VarnoBridge")->AddComponent<game::VarnoBridge>();  // starts the ads
    Seconds(1);
    ASSERT_TRUE(ads->IsRewardedReady());

    game::UIGamePlay* hud = game::UIGamePlay::Instance();
    game::UICardReward* cards = hud->UICardRewardScript;
    ASSERT_NE(cards, nullptr);
    // The free deals are spent and the first card is no skill: worth a paid deal.
    while (cards->freeTime > 0) cards->FreeRerollBtn();
    cards->SetPassieCard(game::PassiveName::Recovery, cards->Card(0));
    ASSERT_TRUE(cards->RerollBtn->gameObject->activeInHierarchy());

    // The simple player asks for a new deal whenever the first card is no skill.
    app::Autopilot pilot(e, app::PilotKind::Simple);
    pilot.Tick();
    EXPECT_EQ(pilot.paidRerolls(), 1);
    EXPECT_TRUE(ads->IsShowing());
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        pilot.Tick();
    }
    EXPECT_EQ(pilot.cardsPicked(), 0) << "a card was taken under the video";
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        pilot.Tick();
    }
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(pilot.paidRerolls(), 1);  // one new deal per offer
    EXPECT_EQ(pilot.cardsPicked(), 1);
    const std::vector<std::string> events = EventNames(data.path / engine::JsonLinesAnalytics::kFileName);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "app_open");
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"Reroll_Skill", "ad_impression"}));
}

}  // namespace
