/*
 * Creates a profile's default contents and applies the rules for gold, ability levels, map
 * unlocking and achievements. Init builds the tier table first, because a fresh achievement list
 * takes its records from it. UpdateCoin and OpenMap end in a save, UpdateAbility only when a level
 * was gained. Saves go through SaveManagerProfile to the profile the shared context supplies, or
 * to this object when it supplies none.
 */
#include "game/meta/PlayerData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/meta/SaveSystem.h"

namespace game {
namespace {

// Position of the "Power-up" group in TierRows; it must change if a kind is put in before that
// group.
constexpr int kAbilityAchievement = 3;

// A row's place carries meaning: the outer index becomes the achievement's id and the inner index
// plus one its level, so reordering rows changes which tier a record stands for.
struct TierRow {
    int32_t target;
    int32_t goldReward;
    const char* describe;
};

// Balance lives in code; the texts of kind 1 really end in a space.
const std::vector<std::vector<TierRow>>& TierRows() {
    static const std::vector<std::vector<TierRow>> rows = {
        {{10, 400, "Upgrade max skill 10 times"},
         {50, 600, "Upgrade max skill 50 times"},
         {100, 800, "Upgrade max skill 100 times"},
         {200, 1000, "Upgrade max skill 200 times"},
         {500, 2000, "Upgrade max skill 500 times"}},
        {{100, 400, "Kill 100 enemies "},
         {500, 600, "Kill 500 enemies "},
         {1000, 800, "Kill 1000 enemies "},
         {2500, 1000, "Kill 2500 enemies "},
         {5000, 2000, "Kill 5000 enemies "}},
        {{1, 1000, "Complete map 1"}, {2, 2500, "Complete map 2"}, {3, 5000, "Complete map 3"}},
        {{1, 400, "Power-up 1 abilities"},
         {10, 600, "Power-up 10 abilities"},
         {25, 800, "Power-up 25 abilities"},
         {50, 1000, "Power-up 50 abilities"},
         {100, 2000, "Power-up 100 abilities"}},
        {{1, 400, "Revive 1 times"},
         {5, 600, "Revive 5 times"},
         {10, 800, "Revive 10 times"},
         {25, 1000, "Revive 25 times"},
         {50, 2000, "Revive 50 times"}},
        {{1, 400, "Reach level 50 1 times"},
         {2, 600, "Reach level 50 2 times"},
         {3, 800, "Reach level 50 3 times"},
         {4, 1000, "Reach level 50 4 times"},
         {5, 2000, "Reach level 50 5 times"}},
    };
    return rows;
}

}  // namespace

// Built on first use, so it is ready however early the callbacks are filled in. All profiles share
// it.
PlayerData::ProfileContext& PlayerData::Context() {
    static ProfileContext context;
    return context;
}

void PlayerData::Init() {
    CreateAchievementTable();
    if (abilities.empty()) CreateAbilityData();
    if (CurrentAchievements.empty()) CreateAchievement();
    if (maps.empty()) CreateMap();
}

void PlayerData::CreateAchievementTable() {
    // Without this a second Init would append every tier again. Current records outlive the
    // clearing through their shared pointers, but are then no longer the same objects as the
    // table's.
    dictAchievement.clear();
    const auto& rows = TierRows();
    for (size_t kind = 0; kind < rows.size(); ++kind) {
        auto& tiers = dictAchievement[static_cast<int32_t>(kind)];
        for (size_t tier = 0; tier < rows[kind].size(); ++tier) {
            const TierRow& row = rows[kind][tier];
            tiers.push_back(std::make_shared<Achievement>(static_cast<int32_t>(kind), static_cast<int32_t>(tier + 1),
                                                          row.target, row.goldReward, row.describe));
        }
    }
}

void PlayerData::CreateAbilityData() {
    abilities.emplace_back(AbilityName::Power, 200, 0.05f, "Increase attack damage", 0);
    abilities.emplace_back(AbilityName::Recover, 200, 1.0f, "Recover HP when level up", 0);
    abilities.emplace_back(AbilityName::Focus, 200, 0.02f, "Increase crit rate", 0);
    abilities.emplace_back(AbilityName::Mastery, 200, 0.03f, "Increase crit damage", 0);
    abilities.emplace_back(AbilityName::Vigor, 200, 0.1f, "Increase maximum HP", 0);
    abilities.emplace_back(AbilityName::Haste, 200, 0.02f, "Increase movement speed", 0);
    abilities.emplace_back(AbilityName::Knowledge, 200, 0.02f, "Decrease cooldown", 0);
    abilities.emplace_back(AbilityName::Extend, 200, 0.05f, "Increase area effect of skill", 0);
    abilities.emplace_back(AbilityName::Explore, 200, 0.05f, "Increase pickup range", 0);
    abilities.emplace_back(AbilityName::Wisdom, 200, 0.05f, "Increase experience multiplier", 0);
    // The price climbs by the same step as the others, so from 10 it goes to 210 after one level.
    abilities.emplace_back(AbilityName::Revive, 10, 1.0f, "Revive 1 more time", 0);
}

// The table iterates in key order, which puts kinds 0 to 5 at the matching indexes of the list.
void PlayerData::CreateAchievement() {
    // The first tiers are the table's own records, so a fresh profile's progress is the tier's.
    for (auto& [kind, tiers] : dictAchievement)
        if (!tiers.empty()) CurrentAchievements.push_back(tiers.front());
}

// Map 1 must start open, since winning a map only opens the one after it.
void PlayerData::CreateMap() {
    maps.push_back({1, "Map 1", true});
    maps.push_back({2, "Map 2", false});
    maps.push_back({3, "Map 3", false});
    maps.push_back({4, "Map 4", false});
}

// A change made on some other instance is not part of what gets written while a manager profile
// exists.
void PlayerData::SaveManagerProfile() {
    PlayerData* target = this;
    if (auto& profile = Context().managerProfile) {
        if (PlayerData* managed = profile()) target = managed;
    }
    SaveSystem::SavePlayer(*target);
}

int PlayerData::UpdateCoin(int coin) {
    // Widened so a huge reward cannot wrap the balance around.
    int64_t sum = static_cast<int64_t>(Coin) + coin;
    // A spend larger than the balance empties it: with 50 gold, -80 leaves 0 and still returns
    // -80, so the result does not tell the caller that gold was short.
    Coin = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    SaveManagerProfile();
    return coin;
}

// The pointer leads into the vector, so it must not be kept across anything that adds or removes
// abilities.
Ability* PlayerData::GetAbility(AbilityName name) {
    for (auto& ability : abilities)
        if (ability.abilityName == name) return &ability;
    return nullptr;
}

const Ability* PlayerData::GetAbility(AbilityName name) const {
    // The search itself changes nothing and its result goes out const again; the cast only spares
    // a second loop.
    return const_cast<PlayerData*>(this)->GetAbility(name);
}

void PlayerData::UpdateAbility(AbilityName name) {
    Ability* ability = GetAbility(name);
    if (auto record = GetAchievement(kAbilityAchievement)) record->AddProgress();
    if (!ability) {
        engine::Log::Error("No ability " + std::to_string(static_cast<int32_t>(name)) + " in the profile");
        return;
    }
    if (ability->level >= Ability::kMaxLevel) return;
    // Saturates, so a price near the top of the range cannot wrap to a negative one.
    ability->priceUpdateValue = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(ability->priceUpdateValue) + Ability::kPriceStep,
                          std::numeric_limits<int32_t>::max()));
    ability->level += 1;
    // Worked out from the base each time and not added up, so rounding errors do not build up:
    // Power at level 3 gives 0.05 * 3 = 0.15.
    ability->value = Ability::LevelValue(ability->valueBase, ability->level);
    SaveManagerProfile();
}

std::shared_ptr<Achievement> PlayerData::GetAchievement(int id) {
    if (auto& notify = Context().checkAchievementNotification) notify();
    // Hands out the list's own record, so progress added by the caller lands in the profile
    // directly.
    for (auto& record : CurrentAchievements)
        if (record && record->id == id) return record;
    return nullptr;
}

void PlayerData::RemoveAchievement(const std::shared_ptr<Achievement>& achievement) {
    // Compares pointers, so a different record with the same id is not removed. Erasing moves the
    // later records down one index, which breaks index = kind until a replacement goes in at the
    // same place.
    auto it = std::find(CurrentAchievements.begin(), CurrentAchievements.end(), achievement);
    if (it != CurrentAchievements.end()) CurrentAchievements.erase(it);
}

bool PlayerData::CheckAchievementComplete() const {
    for (const auto& record : CurrentAchievements) {
        if (!record || record->value < record->target) continue;
        auto tiers = dictAchievement.find(record->id);
        // A kind the table lacks counts as 0 tiers and is never complete. For kind 2, with 3
        // tiers, a finished level 2 passes and a finished level 3 does not.
        size_t tierCount = tiers == dictAchievement.end() ? 0 : tiers->second.size();
        // The last tier of a kind is never claimable.
        if (record->level < static_cast<int64_t>(tierCount)) return true;
    }
    return false;
}

bool PlayerData::CheckMap(int mapNum) const {
    for (const auto& map : maps)
        if (map.Level == mapNum) return map.IsOpen;
    return false;
}

void PlayerData::OpenMap() {
    // Without a callback map 1 counts as just won, so map 2 opens. After map 4 no entry matches 5
    // and the profile is saved unchanged.
    int currentMap = 1;
    if (auto& current = Context().currentMap) currentMap = current();
    for (auto& map : maps)
        if (map.Level == currentMap + 1) map.IsOpen = true;
    SaveManagerProfile();
}

}  // namespace game
