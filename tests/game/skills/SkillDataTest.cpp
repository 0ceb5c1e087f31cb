/*
 * Checks the skill and passive records that SkillData holds as soon as it is added to an object:
 * their order, chosen numbers, and how the lists shrink as levels are taken. The fixture builds a
 * new engine and new tables for each test, so one test's takes don't reach another. A take moves
 * the front record of a skill from dictSkillExits to the available ones, and level 5 also drops
 * the skill from the offer. Copying is tested on plain Skill objects, apart from the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/skills/SkillData.h"

using namespace game;

namespace {

class SkillDataTest : public ::testing::Test {
protected:
    engine::Engine e;
    // Must stay below the engine: members are initialised in declaration order, and this one
    // creates its object in `e`.
    SkillData* data = e.CreateGameObject("SkillData")->AddComponent<SkillData>();

    // Takes the next level of a skill the way the card offer and the chest do.
    SkillRef TakeSkill(SkillName name) {
        SkillRef next = data->dictSkillExits[name].front();
        data->AddSkillAvailable(name, next);
        auto& list = data->dictSkillExits[name];
        list.erase(list.begin());
        // Comes last because it drops the skill's key from dictSkillExits, and `list` refers to
        // the value under that key.
        if (next->level == 5) data->RemoveSkill(name);
        return next;
    }
};

}  // namespace

TEST_F(SkillDataTest, TablesStartFullInTheirOrder) {
    ASSERT_EQ(data->listSkillExits.size(), 17u);
    EXPECT_EQ(data->listSkillExits[7], SkillName::Boomerang);
    EXPECT_EQ(data->listSkillExits[8], SkillName::Blade);
    EXPECT_EQ(data->listSkillExits.back(), SkillName::BouncingBall);
    for (auto name : data->listSkillExits) {
        ASSERT_EQ(data->dictSkillExits[name].size(), 5u);
        EXPECT_EQ(data->dictSkillExits[name].front(), data->dictSkillInit[name]);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(data->dictSkillExits[name][static_cast<size_t>(i)]->level, i + 1);
    }
    ASSERT_EQ(data->listPassiveExits.size(), 11u);
    EXPECT_EQ(data->dictPassiveExits[PassiveName::SkillRange].front()->name, "Expantion");
    EXPECT_TRUE(data->dictSkillAvailable.empty());
}

TEST_F(SkillDataTest, SpotChecksOfTheBalanceTable) {
    struct Case {
        SkillName name;
        int level;
        int quantity;
        float damage, cooldown, exitTime, otherValue;
    } cases[] = {
        {SkillName::Shuriken, 3, 5, 160, 8, 0, 0},      {SkillName::Shuriken, 2, 4, 130, 6, 0, 0},
        {SkillName::BlackHole, 5, 0, 35, 10, 5, 350},   {SkillName::Shield, 5, 0, 0.8f, 15, 6, 0},
        {SkillName::Blade, 1, 1, 110, 3.5f, 0, 0},      {SkillName::Nova, 4, 5, 270, 6, 0, 0},
        {SkillName::RockFlyAround, 5, 6, 200, 2, 0, 0}, {SkillName::WhirlingBlade, 2, 0, 40, 7.75f, 4, 0},
    };
    for (auto& c : cases) {
        // Levels count from 1 and the list from 0, so Shuriken level 3 is entry 2. This holds
        // while no level has been taken, as a take shifts the rest forward.
        const Skill& s = *data->dictSkillExits[c.name][static_cast<size_t>(c.level - 1)];
        EXPECT_EQ(s.quantity, c.quantity);
        EXPECT_FLOAT_EQ(s.damage, c.damage);
        EXPECT_FLOAT_EQ(s.cooldownTime, c.cooldown);
        EXPECT_FLOAT_EQ(s.exitTime, c.exitTime);
        EXPECT_FLOAT_EQ(s.otherValue, c.otherValue);
        EXPECT_EQ(s.name, "");
    }
    EXPECT_FLOAT_EQ(data->dictPassiveExits[PassiveName::Absorb][4]->boostValue, 0.01f);
    EXPECT_FLOAT_EQ(data->dictPassiveExits[PassiveName::Recovery][4]->boostValue, 0.12f);
}

TEST_F(SkillDataTest, TakingLevelFiveRemovesTheSkillFromTheOffer) {
    SkillRef last;
    for (int i = 0; i < 5; ++i) last = TakeSkill(SkillName::Nova);
    EXPECT_EQ(last->level, 5);
    EXPECT_EQ(data->dictSkillAvailable[SkillName::Nova], last);
    // Uses contains because indexing with [] would put an empty entry back under the missing key.
    EXPECT_FALSE(data->dictSkillExits.contains(SkillName::Nova));
    EXPECT_EQ(std::count(data->listSkillExits.begin(), data->listSkillExits.end(), SkillName::Nova), 0);
    EXPECT_EQ(data->listSkillExits.size(), 16u);
}

TEST_F(SkillDataTest, CopiesLeaveTheHudImageBehind) {
    Skill original;
    // A made-up address that is compared but not read through, so no image is needed.
    engine::Image* img = reinterpret_cast<engine::Image*>(0x10);
    original.cooldownImg = img;
    original.damage = 77;
    Skill copy(original);
    EXPECT_EQ(copy.cooldownImg, nullptr);
    EXPECT_FLOAT_EQ(copy.damage, 77);
    Skill defaults;
    EXPECT_EQ(defaults.level, 1);
    EXPECT_FLOAT_EQ(defaults.otherValue, 50);
    EXPECT_FLOAT_EQ(defaults.exitTime, 3);
}
