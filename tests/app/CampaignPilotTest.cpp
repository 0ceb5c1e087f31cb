// The campaign pilot in-process, with results chosen by the test: a victory leads to the next map
// (which the victory opened), a defeat to the same map again, the gold is spent between runs on
// the cheapest abilities, and the last run's result screen ends the campaign.
#include <gtest/gtest.h>

#include <functional>

#include "app/CampaignPilot.h"
#include "app/RunReport.h"
#include "game/core/InGameData.h"
#include "game/ui/UIEndGame.h"
#include "support/GameFixture.h"

namespace {

class CampaignPilotTest : public testsupport::GameFixture {
protected:
    // Frames, each observed and handed to the pilot, until `done` or the limit.
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            e.Step(1.0f / 60);
            report.Observe(e);
            finished = pilot.Tick(report) || finished;
        }
        return done();
    }
    // The live run's result screen, with the gold it paid.
    void EndRun(bool win, int gold) {
        game::GameController* gc = game::GameController::Instance();
        ASSERT_TRUE(gc && gc->inGameData);
        gc->inGameData->goldEarn = gold;
        if (win) game::GameManager::Instance()->playerData.OpenMap();  // the final boss's death does this
        game::GameManager::gameState = game::GameState::GameOver;
        game::UIGamePlay::Instance()->UIEndGameScript->ShowEndGame(win);
    }
    bool RunUp() {
        return game::GameManager::gameState == game::GameState::Playing && !report.runOver() &&
               game::GameController::Instance() != nullptr && report.runStarted();
    }

    app::RunReport report;
    app::CampaignPilot pilot{e, 3};
    bool finished = false;
};

TEST_F(CampaignPilotTest, AVictoryGoesOnToTheNextMapADefeatRetriesAndTheGoldIsSpentBetween) {
    LoadRun();
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->currentMap, 1);
    ASSERT_TRUE(Until([&] { return report.runStarted(); }, 10));

    EndRun(true, 1000);
    ASSERT_TRUE(Until([&] { return RunUp(); }, 60 * 10)) << "no second run";
    EXPECT_EQ(gm->currentMap, 2);
    ASSERT_EQ(report.runs.size(), 1u);
    const app::RunReport::Run& first = report.runs[0];
    EXPECT_TRUE(first.victory);
    EXPECT_EQ(first.map, 1);
    EXPECT_EQ(first.coinAfterRun, 1000);
    // 1000 gold buys five levels at 200, each of the next cheapest ability in the profile's order.
    EXPECT_EQ(first.bought, (std::vector<std::string>{"Power", "Recover", "Focus", "Mastery", "Vigor"}));
    EXPECT_EQ(first.coinAfterShopping, 0);
    EXPECT_EQ(gm->playerData.Coin, 0);
    EXPECT_EQ(gm->playerData.GetAbility(game::AbilityName::Vigor)->level, 1);
    EXPECT_FALSE(finished);

    EndRun(false, 450);
    ASSERT_TRUE(Until([&] { return RunUp(); }, 60 * 10)) << "no third run";
    EXPECT_EQ(gm->currentMap, 2) << "a defeat plays the same map again";
    ASSERT_EQ(report.runs.size(), 2u);
    EXPECT_EQ(report.runs[1].map, 2);
    EXPECT_FALSE(report.runs[1].victory);
    // 450 and what the claims paid: spent down to less than the next level's price, the
    // cheapest first, so the next abilities in the profile's order.
    ASSERT_GE(report.runs[1].bought.size(), 2u);
    EXPECT_EQ(report.runs[1].bought[0], "Haste");
    EXPECT_EQ(report.runs[1].bought[1], "Knowledge");
    EXPECT_LT(gm->playerData.Coin, 200);
    EXPECT_EQ(report.runs[1].coinAfterShopping, gm->playerData.Coin);
    const int left = gm->playerData.Coin;
    EXPECT_FALSE(finished);

    // The third result screen is the campaign's end: nothing more is bought or started.
    EndRun(false, 500);
    ASSERT_TRUE(Until([&] { return finished; }, 5));
    ASSERT_EQ(report.runs.size(), 3u);
    Until([] { return false; }, 120);
    EXPECT_EQ(game::GameManager::gameState, game::GameState::GameOver);
    EXPECT_EQ(gm->playerData.Coin, left + 500);
    EXPECT_TRUE(report.runs[2].bought.empty());
    EXPECT_EQ(pilot.runsDone(), 3);
}

}  // namespace
