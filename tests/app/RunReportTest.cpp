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
#include "game/skills/SkillData.h"

// Fills a report by hand, with no engine, so only the writing of the JSON is under test.
TEST(RunReport, BossesInArrivalOrderWithALivingBossDiedAtNullThenDeathsAndRevives) {
    app::RunReport r;
    r.bosses = {{"Axe", 243.5, 301.25}, {"Scarecrow", 602, std::nullopt}};
    r.deaths = 2;
    r.revives = 1;
    // ordered_json keeps the members as they stand in the text; plain json would sort them by name
    // and the order could not be checked.
    const auto j = nlohmann::ordered_json::parse(r.ToJson());
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    // The whole list is compared, so adding, renaming or moving a top-level member fails here
    // until the list is changed with it.
    EXPECT_EQ(keys, (std::vector<std::string>{"map", "victory", "waveReached", "kills", "level", "gold",
                                              "gameSeconds", "frames", "wallSeconds", "bosses", "deaths",
                                              "revives", "skills", "passives", "chests", "timeline",
                                              "damageBySkill", "damageTaken", "runs", "profile"}));
    ASSERT_EQ(j["bosses"].size(), 2u);
    EXPECT_EQ(j["bosses"][0]["name"], "Axe");
    EXPECT_DOUBLE_EQ(j["bosses"][0]["arrivedAt"].get<double>(), 243.5);
    EXPECT_DOUBLE_EQ(j["bosses"][0]["diedAt"].get<double>(), 301.25);
    EXPECT_EQ(j["bosses"][1]["name"], "Scarecrow");
    EXPECT_TRUE(j["bosses"][1]["diedAt"].is_null());
    std::vector<std::string> bossKeys;
    for (auto& [k, v] : j["bosses"][1].items()) bossKeys.push_back(k);
    // The member for the death stays present for a living boss, so a reader finds the same three
    // keys in each entry.
    EXPECT_EQ(bossKeys, (std::vector<std::string>{"name", "arrivedAt", "diedAt"}));
    EXPECT_EQ(j["deaths"], 2);
    EXPECT_EQ(j["revives"], 1);
}

// The report follows the run's own record: times on the run's clock, from its first frame.
TEST(RunReport, ObservedBossesAreTimedFromTheRunsStart) {
    // The game state is static and outlives the engine, so it is set before the run and put back
    // to Menu at the end for the tests that follow.
    game::GameManager::gameState = game::GameState::Playing;
    {
        engine::Engine e(3);
        auto* hub = e.CreateGameObject("GameController");
        auto* data = hub->AddComponent<game::InGameData>();
        hub->AddComponent<game::GameController>()->inGameData = data;
        for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);  // the run comes up a second in
        app::RunReport r;
        // The first Observe fixes the zero of the run's clock, so start must be read before the
        // engine steps again. With the clock near 1 s here, a boss arriving 120 steps later is
        // timed at about 2 s, not 3.
        r.Observe(e);
        const double start = e.time.time;
        for (int i = 0; i < 120; ++i) e.Step(1.0f / 60);
        auto* boss = e.CreateGameObject("Axe");
        // The arrival goes into the run's data, and the report learns of it only at the next
        // Observe, which is why no step is taken between the two.
        data->BossArrived(boss, "Axe");
        r.Observe(e);
        ASSERT_EQ(r.bosses.size(), 1u);
        EXPECT_EQ(r.bosses[0].name, "Axe");
        EXPECT_NEAR(r.bosses[0].arrivedAt, e.time.time - start, 1e-6);
        EXPECT_FALSE(r.bosses[0].diedAt.has_value());
        // Half a second more, so the death lands at about 2.5 s on the run's clock, in the entry
        // the arrival made.
        for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
        data->BossDied(boss);
        ++data->deaths;
        r.Observe(e);
        ASSERT_TRUE(r.bosses[0].diedAt.has_value());
        EXPECT_NEAR(*r.bosses[0].diedAt, e.time.time - start, 1e-6);
        EXPECT_EQ(r.deaths, 1);
        e.scenes.DestroyAll();
    }
    // The engine is gone by now, its scope having closed; the static instance is cleared so that
    // the next test can start with its own.
    game::GameController::ClearInstance();
    game::GameManager::gameState = game::GameState::Menu;
}

// Samples every 5 game seconds of the run, the loadout in the order taken, the damage by skill.
TEST(RunReport, TimelineLoadoutAndDamageBySkill) {
    game::GameManager::gameState = game::GameState::Playing;
    {
        engine::Engine e(3);
        auto* hub = e.CreateGameObject("GameController");
        auto* data = hub->AddComponent<game::InGameData>();
        hub->AddComponent<game::GameController>()->inGameData = data;
        auto* skills = e.CreateGameObject("SkillData")->AddComponent<game::SkillData>();
        app::RunReport r;
        // Observed before any step, so the first sample falls at 0 s.
        r.Observe(e);
        // Nova is taken before Blade, while Blade lands the first hit below, so the loadout's
        // order can't be mistaken for the order of the hits.
        skills->AddSkillAvailable(game::SkillName::Nova, std::make_shared<game::Skill>());
        skills->AddSkillAvailable(game::SkillName::Blade, std::make_shared<game::Skill>());
        skills->AddPassiveAvailable(game::PassiveName::Dodge,
                                    std::make_shared<game::Passive>(2, 0.1f, "Dodge"));
        // The hits add up by skill: 120 + 5 = 125 for Blade and 30 + 0 = 30 for Nova.
        data->SkillHit(game::SkillName::Blade, 120);
        data->SkillHit(game::SkillName::Nova, 30);
        data->SkillHit(game::SkillName::Blade, 5);
        data->SkillHit(game::SkillName::Nova, 0);  // a hit on the shielded takes nothing
        // Damage taken adds up by source in the order first met: Persian comes to 5 + 5 = 10 and
        // still stands ahead of the larger 15.
        data->Hurt("Persian", 5);
        data->Hurt("Axe/AxeBlow", 15);
        data->Hurt("Persian", 5);
        // 720 steps make 12 s, past the sample at 10 s and short of one at 15 s.
        for (int frame = 0; frame < 60 * 12; ++frame) {
            e.Step(1.0f / 60);
            // Just after 7 s, between the samples at 5 and 10 s, so the kill must be missing from
            // the second sample and present in the third.
            if (frame == 60 * 7) {
                data->UpdateKilled();
                // Putting a new object in Nova's place must change the number reported for it to 3
                // and leave it first in the loadout.
                skills->dictSkillAvailable[game::SkillName::Nova] =
                    std::make_shared<game::Skill>(3, 1, 60, 3, 3, 50, "Nova");
            }
            r.Observe(e);
        }
        ASSERT_EQ(r.timeline.size(), 3u);  // at 0, 5 and 10 s
        // The sample carries the round mark itself: 600 steps of a float 1/60 do not add up to
        // exactly 10, and this comparison allows only a few rounding units.
        EXPECT_DOUBLE_EQ(r.timeline[2].at, 10);
        EXPECT_EQ(r.timeline[1].kills, 0);
        EXPECT_EQ(r.timeline[2].kills, 1);
        using Owned = std::vector<std::pair<std::string, int>>;
        EXPECT_EQ(r.skills, (Owned{{"Nova", 3}, {"Blade", 1}}));
        EXPECT_EQ(r.passives, (Owned{{"Dodge", 2}}));
        using Dealt = std::vector<std::pair<std::string, double>>;
        EXPECT_EQ(r.damageBySkill, (Dealt{{"Blade", 125}, {"Nova", 30}}));
        const auto j = nlohmann::ordered_json::parse(r.ToJson());
        // Sorted by name, Blade would come first, so this also shows that the JSON keeps the order
        // taken.
        EXPECT_EQ(j["skills"].begin().key(), "Nova");
        EXPECT_EQ(j["damageBySkill"]["Blade"], 125);
        EXPECT_EQ(r.damageTaken, (Dealt{{"Persian", 10}, {"Axe/AxeBlow", 15}}));
        EXPECT_EQ(j["damageTaken"]["Axe/AxeBlow"], 15);
        std::vector<std::string> sampleKeys;
        for (auto& [k, v] : j["timeline"][0].items()) sampleKeys.push_back(k);
        EXPECT_EQ(sampleKeys,
                  (std::vector<std::string>{"at", "level", "health", "enemies", "kills", "gold"}));
        e.scenes.DestroyAll();
    }
    game::GameController::ClearInstance();
    // This test also created a SkillData, a second static instance to clear besides the
    // controller's.
    game::SkillData::ClearInstance();
    game::GameManager::gameState = game::GameState::Menu;
}
