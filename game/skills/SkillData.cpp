/*
 * Holds the number tables for skills and passives and expands them on Awake into shared records,
 * five levels for each. SkillInit and PassiveInit turn every row into a level list, level 1 at the
 * front, and add its key to a separate list of names. RemoveSkill and RemovePassive take an entry
 * out of both, so map and name list stay in step. Records are held by shared pointer, so one
 * already handed out outlives its removal.
 */
#include "game/skills/SkillData.h"

#include <algorithm>
#include <algorithm>
#include <array>

namespace game {
namespace {

// One skill's numbers, index i standing for level i + 1. The rows below fill the members by
// position, and four of them have the same type, so changing the order here would still compile
// while mixing up the values.
struct SkillRow {
    SkillName name;
    std::array<int32_t, 5> quantity;
    std::array<float, 5> damage;
    std::array<float, 5> cooldown;
    std::array<float, 5> exitTime;
    std::array<float, 5> otherValue;
};

// In the order the skill map is filled: 0 to 6, Boomerang, then 7 to 14, then 16.
const std::vector<SkillRow>& SkillRows() {
    using S = SkillName;
    // Built on the first call and kept from then on. Cyclone at level 3, for instance, has
    // quantity 2, damage 125 and a cooldown of 7.5 s. An empty {} column gives 0 at all five
    // levels.
    static const std::vector<SkillRow> rows = {
        {S::RockFlyAround, {2, 3, 4, 5, 6}, {100, 125, 150, 175, 200}, {4, 3.5f, 3, 2.5f, 2}, {}, {}},
        {S::Barrel, {1, 1, 1, 1, 1}, {200, 250, 300, 400, 500}, {7.5f, 7, 6.5f, 6, 5}, {}, {}},
        {S::LightningString, {3, 3, 4, 4, 5}, {150, 160, 170, 190, 220}, {6.5f, 6, 5.5f, 5, 4.5f}, {}, {}},
        {S::FootFire, {0, 0, 0, 0, 0}, {25, 30, 35, 40, 50}, {10, 9, 8, 7, 6}, {2, 3, 4, 5, 6}, {}},
        {S::Cyclone, {1, 1, 2, 2, 3}, {50, 75, 125, 150, 200}, {8.5f, 8, 7.5f, 7, 6}, {}, {}},
        {S::WhirlingBlade, {0, 0, 0, 0, 0}, {30, 40, 50, 60, 100}, {8, 7.75f, 7.5f, 7.25f, 7}, {4, 4, 4, 4, 4}, {}},
        {S::BoulderCrush, {8, 9, 10, 11, 12}, {60, 80, 100, 125, 150}, {6.5f, 6.25f, 6, 5.5f, 5}, {}, {}},
        {S::Boomerang, {1, 1, 2, 3, 4}, {80, 100, 120, 150, 180}, {5, 4.5f, 4, 3.5f, 3}, {}, {}},
        {S::Blade, {1, 2, 3, 4, 5}, {110, 150, 190, 230, 300}, {3.5f, 3.25f, 3, 2.75f, 2.5f}, {}, {}},
        {S::BlackHole, {0, 0, 0, 0, 0}, {15, 20, 25, 30, 35}, {10, 10, 10, 10, 10}, {5, 5, 5, 5, 5},
         {100, 150, 200, 250, 350}},
        {S::Shield, {0, 0, 0, 0, 0}, {0.5f, 0.55f, 0.6f, 0.65f, 0.8f}, {17, 16.5f, 16, 15.5f, 15}, {2, 3, 4, 5, 6}, {}},
        // Level 3 really waits longer than level 2.
        {S::Shuriken, {3, 4, 5, 6, 8}, {100, 130, 160, 190, 250}, {7, 6, 8, 4, 3}, {}, {}},
        {S::BouncingBomb, {3, 3, 4, 4, 5}, {25, 30, 35, 40, 50}, {15, 14, 13, 12, 10}, {},
         {150, 175, 200, 250, 300}},
        {S::Snowstorm, {3, 3, 4, 4, 5}, {60, 90, 120, 150, 200}, {8, 8, 8, 8, 8}, {4, 4.5f, 5, 5.5f, 6}, {}},
        {S::Nova, {3, 4, 4, 5, 5}, {100, 140, 200, 270, 350}, {7.5f, 7, 6.5f, 6, 5}, {}, {}},
        {S::SnakeRelease, {2, 3, 4, 5, 6}, {100, 125, 150, 175, 200}, {7.5f, 7, 6.5f, 6, 5}, {}, {}},
        {S::BouncingBall, {2, 3, 4, 5, 6}, {120, 130, 140, 160, 180}, {7.5f, 7, 6.5f, 6, 5}, {}, {}},
    };
    return rows;
}

// One passive's boosts by level; `text` becomes the name of all five of its records.
struct PassiveRow {
    PassiveName name;
    const char* text;
    std::array<float, 5> boost;
};

const std::vector<PassiveRow>& PassiveRows() {
    using P = PassiveName;
    static const std::vector<PassiveRow> rows = {
        {P::Recovery, "Healing", {0.03f, 0.05f, 0.07f, 0.09f, 0.12f}},
        {P::MaxHealthBoost, "Max HP", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {P::DMGBoost, "Damage", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {P::SpeedBoost, "Movement Speed", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {P::CritChanceBoost, "Crit Chance", {0.04f, 0.08f, 0.12f, 0.16f, 0.2f}},
        {P::CritDamageBoost, "Crit Damage", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {P::SkillCooldownDecrease, "Cooldown", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {P::EXPBoost, "Exp Boost", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {P::Dodge, "Dodge", {0.04f, 0.08f, 0.12f, 0.16f, 0.2f}},
        // The last step really jumps from 0.004 to 0.01.
        {P::Absorb, "Absorb", {0.001f, 0.002f, 0.003f, 0.004f, 0.01f}},
        {P::SkillRange, "Expantion", {0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
    };
    return rows;
}

}  // namespace

void SkillData::Awake() {
    MonoSingleton<SkillData>::Awake();
    // SkillController::SetUpLoadout reads dictSkillInit just once, so the tables have to be filled
    // before it first finds this instance.
    SkillInit();
    PassiveInit();
}

void SkillData::SkillInit() {
    for (const SkillRow& row : SkillRows()) {
        auto& levels = dictSkillExits[row.name];
        levels.clear();
        // The constructor takes cooldown and exit time before otherValue, unlike the field order
        // in Skill. All are floats, so a swap would go unnoticed by the compiler.
        for (int i = 0; i < 5; ++i)
            levels.push_back(std::make_shared<Skill>(i + 1, row.quantity[static_cast<size_t>(i)],
                                                     row.damage[static_cast<size_t>(i)], row.cooldown[static_cast<size_t>(i)],
                                                     row.exitTime[static_cast<size_t>(i)],
                                                     row.otherValue[static_cast<size_t>(i)], ""));
        // This is the same record as the front of the level list, not a copy, so a change made
        // through one, such as linking cooldownImg, shows in the other.
        dictSkillInit[row.name] = levels.front();
        listSkillExits.push_back(row.name);
    }
}

void SkillData::PassiveInit() {
    for (const PassiveRow& row : PassiveRows()) {
        auto& levels = dictPassiveExits[row.name];
        levels.clear();
        for (int i = 0; i < 5; ++i)
            levels.push_back(std::make_shared<Passive>(i + 1, row.boost[static_cast<size_t>(i)], row.text));
        listPassiveExits.push_back(row.name);
    }
}

// dictSkillInit keeps its entry, so the starting record can still be looked up after the removal.
// The level list itself is destroyed: a reference to it must not be used afterwards, while a
// copied SkillRef stays valid. A name that is not present changes nothing.
void SkillData::RemoveSkill(SkillName name) {
    dictSkillExits.erase(name);
    std::erase(listSkillExits, name);
}

// The name comes by value, so an element of listPassiveExits can itself be passed in while the
// list is being changed.
void SkillData::RemovePassive(PassiveName name) {
    dictPassiveExits.erase(name);
    std::erase(listPassiveExits, name);
}

}  // namespace game
