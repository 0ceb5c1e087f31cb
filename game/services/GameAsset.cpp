/*
 * Fills tables of sprite names in Awake, with the enum value as the index, and answers lookups
 * from them; a name outside its table yields an empty string.
 */
#include "game/services/GameAsset.h"

#include "game/skills/SkillNameText.h"

namespace game {

namespace {
// Order matters: entry i names the sprite of the AbilityName with value i, so index 2 becomes
// "ability/Focus".
constexpr const char* kAbilities[] = {"Power",     "Recover", "Focus",   "Mastery", "Vigor", "Haste",
                                      "Knowledge", "Extend",  "Explore", "Wisdom",  "Revive"};
}

void GameAsset::Awake() {
    MonoSingleton<GameAsset>::Awake();
    gold = gold_nho = ket_sat = tui_gold = "shop/FreeGold";
    for (size_t i = 0; i < abilities.size(); ++i) abilities[i] = std::string("ability/") + kAbilities[i];
    for (size_t i = 0; i < skills.size(); ++i) skills[i] = SkillIconName(static_cast<SkillName>(i));
    for (size_t i = 0; i < passives.size(); ++i) passives[i] = PassiveIconName(static_cast<PassiveName>(i));
    GOLD_BIG = "reward/Gold";
    TangHP = "reward/Heal";
    // Cleared first so that a repeated Awake still leaves six entries, 0 to 5.
    ThanhTuu.clear();
    for (int i = 0; i < 6; ++i) ThanhTuu.push_back("achievement/" + std::to_string(i));
}

std::string GameAsset::GetSpriteSkill(SkillName name) const {
    // The unsigned cast makes a negative value huge, so one comparison covers both ends of the
    // range.
    const auto i = static_cast<size_t>(name);
    return i < skills.size() ? skills[i] : std::string();
}

std::string GameAsset::GetSpritePassive(PassiveName name) const {
    const auto i = static_cast<size_t>(name);
    return i < passives.size() ? passives[i] : std::string();
}

std::string GameAsset::GetSpriteAbility(AbilityName name) const {
    const auto i = static_cast<size_t>(name);
    return i < abilities.size() ? abilities[i] : std::string();
}

}  // namespace game
