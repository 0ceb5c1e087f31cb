/*
 * Checks a player's profile: the achievement tiers, coins, ability upgrades and opened maps, and
 * what reaches the save file. The tests build a profile through Init, change it through its own
 * methods, and often read the file back with LoadSaved to compare it with memory.
 * PlayerData::Context() holds hooks that the profiles share: they choose whose profile is saved,
 * tell which map is being played and are called when achievements may have changed. The current
 * achievements point at the tier table's own records until a load separates the two.
 */
#include "game/meta/PlayerData.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "game/meta/SaveSystem.h"
#include "ProfileTestFolder.h"

namespace game {
namespace {

using PlayerDataTest = ProfileTestFolder;

PlayerData NewProfile() {
    PlayerData data;
    data.Init();
    return data;
}

TEST_F(PlayerDataTest, TierTableHasEveryKindInTierOrder) {
    PlayerData data = NewProfile();
    const auto& table = data.DictAchievement();
    // Indexed by kind. Kind 2 has just three tiers, so the tier count must come from the table and
    // not be taken as five.
    const size_t tierCounts[] = {5, 5, 3, 5, 5, 5};
    const int lastTargets[] = {500, 5000, 3, 100, 50, 5};
    ASSERT_EQ(table.size(), 6u);
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        const auto& tiers = table.at(kind);
        ASSERT_EQ(tiers.size(), tierCounts[kind]);
        for (size_t i = 0; i < tiers.size(); ++i) {
            EXPECT_EQ(tiers[i]->id, kind);
            EXPECT_EQ(tiers[i]->level, static_cast<int>(i + 1));
            EXPECT_EQ(tiers[i]->value, 0);
            EXPECT_FALSE(tiers[i]->isRewarded);
        }
        EXPECT_EQ(tiers.back()->target, lastTargets[kind]);
        // A new profile starts on the table's own first tiers.
        EXPECT_EQ(data.CurrentAchievements[kind], tiers.front());
    }
    EXPECT_EQ(table.at(1)[2]->describe, "Kill 1000 enemies ");
    EXPECT_EQ(table.at(2)[1]->goldReward, 2500);
    EXPECT_EQ(table.at(5)[3]->describe, "Reach level 50 4 times");
}

TEST_F(PlayerDataTest, InitKeepsListsThatHoldAnything) {
    PlayerData data;
    data.maps.push_back({1, "Map 1", true});
    data.abilities.emplace_back(AbilityName::Power, 600, 0.05f, "Increase attack damage", 2);
    data.Init();
    EXPECT_EQ(data.maps.size(), 1u);
    // A stored profile with fewer abilities than the table does not get the missing ones.
    ASSERT_EQ(data.abilities.size(), 1u);
    EXPECT_EQ(data.abilities[0].level, 2);
    // Init looks at the lists one by one: the achievements were still empty and are filled, though
    // maps and abilities were left alone.
    EXPECT_EQ(data.CurrentAchievements.size(), 6u);
}

TEST_F(PlayerDataTest, UpdateCoinClampsAtZeroReturnsTheAmountAndSaves) {
    struct Case {
        int balance, amount, expected;
    };
    // 300 - 500 would be -200 and stops at 0; INT_MAX - 1 + 10 does not fit in an int and stops at
    // INT_MAX.
    const Case cases[] = {
        {300, -500, 0}, {300, -300, 0}, {300, 200, 500}, {0, 0, 0}, {INT_MAX - 1, 10, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        PlayerData data = NewProfile();
        data.Coin = c.balance;
        // The return value is the amount asked for, not the change made: -500 comes back although
        // the balance fell by only 300.
        EXPECT_EQ(data.UpdateCoin(c.amount), c.amount);
        EXPECT_EQ(data.Coin, c.expected);
        EXPECT_EQ(LoadSaved().Coin, c.expected);
    }
}

TEST_F(PlayerDataTest, EverySaveWritesTheGameManagersProfile) {
    PlayerData manager = NewProfile();
    manager.Coin = 1234;
    PlayerData::Context().managerProfile = [&] { return &manager; };

    PlayerData other = NewProfile();
    other.UpdateCoin(50);
    EXPECT_EQ(other.Coin, 50);
    // The manager's profile was written instead, so the 50 coins exist in memory alone.
    EXPECT_EQ(LoadSaved().Coin, 1234);

    other.UpdateAbility(AbilityName::Power);
    EXPECT_EQ(LoadSaved().abilities[0].level, 0);

    other.OpenMap();
    EXPECT_FALSE(LoadSaved().maps[1].IsOpen);

    // A manager that has no profile yet falls back to the caller's own.
    PlayerData::Context().managerProfile = [] { return nullptr; };
    other.UpdateCoin(1);
    EXPECT_EQ(LoadSaved().Coin, 51);
}

TEST_F(PlayerDataTest, ThreePowerUpgradesFromLevelZero) {
    PlayerData data = NewProfile();
    int before = data.GetAchievement(3)->value;
    for (int i = 0; i < 3; ++i) data.UpdateAbility(AbilityName::Power);

    const Ability* power = data.GetAbility(AbilityName::Power);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->level, 3);
    // Level 3 of a 0.05 base is 0.05 * 3, rounded to two decimals so that an exact comparison with
    // 0.15f holds; the base itself stays as it was.
    EXPECT_EQ(power->value, 0.15f);
    EXPECT_EQ(power->valueBase, 0.05f);
    // The price is for the next level: 200 * (3 + 1).
    EXPECT_EQ(power->priceUpdateValue, 800);
    EXPECT_EQ(data.GetAchievement(3)->value, before + 3);

    PlayerData saved = LoadSaved();
    EXPECT_EQ(saved.abilities[0].level, 3);
    EXPECT_EQ(saved.abilities[0].value, 0.15f);
    EXPECT_EQ(saved.CurrentAchievements[3]->value, before + 3);
}

TEST_F(PlayerDataTest, ReachingLevelTenCostsElevenThousandGold) {
    PlayerData data = NewProfile();
    Ability* vigor = data.GetAbility(AbilityName::Vigor);
    int spent = 0;
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(vigor->priceUpdateValue, 200 * level);
        // The price has to be read before the upgrade, which raises it. The ten prices add up to
        // 200 * 55 = 11000. UpdateAbility does not check the balance: a new profile has no coins,
        // and the upgrades still go through.
        spent += vigor->priceUpdateValue;
        data.UpdateAbility(AbilityName::Vigor);
    }
    EXPECT_EQ(spent, 11000);
    EXPECT_EQ(vigor->level, 10);
    EXPECT_EQ(vigor->value, 1.0f);
}

TEST_F(PlayerDataTest, UpgradeAtLevelTenOnlyCountsTheAchievement) {
    PlayerData data = NewProfile();
    Ability* focus = data.GetAbility(AbilityName::Focus);
    // The state ten upgrades leave behind, set by hand: 0.02 * 10 gives the value and 200 * 11 the
    // price.
    focus->level = 10;
    focus->value = 0.2f;
    focus->priceUpdateValue = 2200;
    Ability expected = *focus;

    data.UpdateAbility(AbilityName::Focus);

    EXPECT_EQ(focus->level, expected.level);
    EXPECT_EQ(focus->value, expected.value);
    EXPECT_EQ(focus->priceUpdateValue, expected.priceUpdateValue);
    EXPECT_EQ(data.GetAchievement(3)->value, 1);
    // Nothing was upgraded, so no file is written, and the count above stays in memory until
    // something else saves.
    EXPECT_FALSE(engine::Storage::Exists(SaveSystem::SavePath()));
}

TEST_F(PlayerDataTest, MissingRecordsAreNull) {
    PlayerData data = NewProfile();
    data.abilities.pop_back();  // Revive
    EXPECT_EQ(data.GetAbility(AbilityName::Revive), nullptr);
    EXPECT_EQ(data.GetAchievement(6), nullptr);

    engine::LogCapture log;
    data.UpdateAbility(AbilityName::Revive);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No ability 10"), 1);
    // The attempt is counted even though the ability was not found.
    EXPECT_EQ(data.GetAchievement(3)->value, 1);
    EXPECT_FALSE(engine::Storage::Exists(SaveSystem::SavePath()));
}

TEST_F(PlayerDataTest, MarkerIsRefreshedBeforeTheProgressIsAdded) {
    PlayerData data = NewProfile();
    std::vector<bool> seen;
    // The hook runs inside UpdateAbility and notes the answer at that moment, so the size of seen
    // also counts the calls.
    PlayerData::Context().checkAchievementNotification = [&] { seen.push_back(data.CheckAchievementComplete()); };

    // Kind 3's first tier needs one upgrade; the marker still sees the state before it.
    data.UpdateAbility(AbilityName::Power);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(data.CheckAchievementComplete());
}

TEST_F(PlayerDataTest, OnlyTiersBeforeTheLastCanBeClaimed) {
    struct Case {
        int kind, tier, value;
        bool claimable;
    };
    // Reaching or passing the target is enough: 10 of 10 and 9999 count, 9 does not. The last tier
    // does not qualify even with its target met; for kind 2 that is tier 3, for the others tier 5.
    const Case cases[] = {
        {0, 1, 10, true},  {0, 1, 9, false},  {1, 4, 9999, true}, {0, 5, 500, false},
        {2, 3, 3, false},  {2, 2, 2, true},   {5, 5, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " tier " << c.tier << " value " << c.value);
        PlayerData data = NewProfile();
        data.CurrentAchievements[c.kind] = data.DictAchievement().at(c.kind)[c.tier - 1];
        // This writes to the table's own record, so the next case needs a fresh profile. The other
        // kinds stand at 0 and cannot sway the answer.
        data.CurrentAchievements[c.kind]->value = c.value;
        EXPECT_EQ(data.CheckAchievementComplete(), c.claimable);
    }
}

TEST_F(PlayerDataTest, ClaimedRecordIsTheTierTablesObject) {
    PlayerData data = NewProfile();
    // A claim puts the next tier from the table into the current list.
    auto next = data.DictAchievement().at(1)[1];
    data.RemoveAchievement(data.GetAchievement(1));
    EXPECT_EQ(data.GetAchievement(1), nullptr);
    // Put back at index 1 so that position and kind stay equal, which reads such as
    // CurrentAchievements[1] below depend on.
    data.CurrentAchievements.insert(data.CurrentAchievements.begin() + 1, next);

    data.GetAchievement(1)->value += 7;
    EXPECT_EQ(data.DictAchievement().at(1)[1]->value, 7);
    data.DictAchievement().at(1)[1]->isRewarded = true;
    EXPECT_TRUE(data.CurrentAchievements[1]->isRewarded);

    // After a load the current records are the file's, and the table is built afresh.
    SaveSystem::SavePlayer(data);
    PlayerData loaded = SaveSystem::LoadPlayer();
    loaded.Init();
    EXPECT_EQ(loaded.CurrentAchievements[1]->value, 7);
    EXPECT_EQ(loaded.CurrentAchievements[1]->level, 2);
    EXPECT_EQ(loaded.DictAchievement().at(1)[1]->value, 0);
    EXPECT_NE(loaded.CurrentAchievements[1], loaded.DictAchievement().at(1)[1]);
}

TEST_F(PlayerDataTest, VictoryOpensTheNextMapAndSaves) {
    struct Case {
        int currentMap;  // 0: no game manager
        int opened;
    };
    const Case cases[] = {{2, 3}, {3, 4}, {1, 2}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current map " << c.currentMap);
        // Drops the hook of the previous round; otherwise the last case, which sets none, would
        // run with the old one.
        PlayerData::Context() = {};
        if (c.currentMap) PlayerData::Context().currentMap = [&] { return c.currentMap; };
        PlayerData data = NewProfile();
        EXPECT_FALSE(data.CheckMap(c.opened));
        data.OpenMap();
        for (int map = 1; map <= 4; ++map) {
            // Just one map is opened: winning on map 2 opens 3 and leaves 2 closed.
            bool open = map == 1 || map == c.opened;
            EXPECT_EQ(data.CheckMap(map), open) << "map " << map;
            EXPECT_EQ(LoadSaved().maps[map - 1].IsOpen, open) << "saved map " << map;
        }
    }
}

TEST_F(PlayerDataTest, VictoryOnTheLastMapOpensNothingAndUnknownMapsAreClosed) {
    PlayerData::Context().currentMap = [] { return 4; };
    PlayerData data = NewProfile();
    data.OpenMap();
    EXPECT_EQ(LoadSaved().maps.size(), 4u);
    for (int map = 2; map <= 4; ++map) EXPECT_FALSE(data.CheckMap(map));
    // Map numbers run from 1 to 4 while the vector starts at 0; a number outside that range counts
    // as closed.
    EXPECT_FALSE(data.CheckMap(5));
    EXPECT_FALSE(data.CheckMap(0));
}

}  // namespace
}  // namespace game
