// The report's JSON: the members in their order, the bosses in theirs, a living boss's death null.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"

TEST(RunReport, BossesInArrivalOrderWithALivingBossDiedAtNullThenDeathsAndRevives) {
    app::RunReport r;
    r.bosses = {{"Axe", 243.5, 301.25}, {"Scarecrow", 602, std::nullopt}};
    r.deaths = 2;
    r.revives = 1;
    const auto j = nlohmann::ordered_json::parse(r.ToJson());
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"map", "victory", "waveReached", "kills", "level", "gold",
                                              "gameSeconds", "frames", "wallSeconds", "bosses", "deaths",
                                              "revives", "runs", "profile"}));
    ASSERT_EQ(j["bosses"].size(), 2u);
    EXPECT_EQ(j["bosses"][0]["name"], "Axe");
    EXPECT_DOUBLE_EQ(j["bosses"][0]["arrivedAt"].get<double>(), 243.5);
    EXPECT_DOUBLE_EQ(j["bosses"][0]["diedAt"].get<double>(), 301.25);
    EXPECT_EQ(j["bosses"][1]["name"], "Scarecrow");
    EXPECT_TRUE(j["bosses"][1]["diedAt"].is_null());
    std::vector<std::string> bossKeys;
    for (auto& [k, v] : j["bosses"][1].items()) bossKeys.push_back(k);
    EXPECT_EQ(bossKeys, (std::vector<std::string>{"name", "arrivedAt", "diedAt"}));
    EXPECT_EQ(j["deaths"], 2);
    EXPECT_EQ(j["revives"], 1);
}

// The report follows the run's own record: times on the run's clock, from its first frame.
TEST(RunReport, ObservedBossesAreTimedFromTheRunsStart) {
    game::GameManager::gameState = game::GameState::Playing;
    {
        engine::Engine e(3);
        auto* hub = e.CreateGameObject("GameController");
        auto* data = hub->AddComponent<game::InGameData>();
        hub->AddComponent<game::GameController>()->inGameData = data;
        for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);  // the run comes up a second in
        app::RunReport r;
        r.Observe(e);
        const double start = e.time.time;
        for (int i = 0; i < 120; ++i) e.Step(1.0f / 60);
        auto* boss = e.CreateGameObject("Axe");
        data->BossArrived(boss, "Axe");
        r.Observe(e);
        ASSERT_EQ(r.bosses.size(), 1u);
        EXPECT_EQ(r.bosses[0].name, "Axe");
        EXPECT_NEAR(r.bosses[0].arrivedAt, e.time.time - start, 1e-6);
        EXPECT_FALSE(r.bosses[0].diedAt.has_value());
        for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
        data->BossDied(boss);
        ++data->deaths;
        r.Observe(e);
        ASSERT_TRUE(r.bosses[0].diedAt.has_value());
        EXPECT_NEAR(*r.bosses[0].diedAt, e.time.time - start, 1e-6);
        EXPECT_EQ(r.deaths, 1);
        e.scenes.DestroyAll();
    }
    game::GameController::ClearInstance();
    game::GameManager::gameState = game::GameState::Menu;
}
