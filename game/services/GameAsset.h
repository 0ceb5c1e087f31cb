#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/core/MonoSingleton.h"
#include "game/meta/AbilityName.h"
#include "game/skills/SkillName.h"

namespace game {

// The game's picture catalogue: every picture a screen may ask for by what it shows, as icon atlas
// names.
class GameAsset : public MonoSingleton<GameAsset> {
public:
    std::string gold, gold_nho, ket_sat, tui_gold;  // shop pictures
    std::array<std::string, 11> abilities;          // Power to Revive
    std::array<std::string, 17> skills;             // in SkillName order
    std::array<std::string, 11> passives;           // in PassiveName order
    std::string GOLD_BIG, TangHP;
    std::vector<std::string> ThanhTuu;  // achievements, by kind
    std::vector<std::string> BgMap;     // map pictures

    void Awake() override;

    // The picture for the skill or passive; empty for None.
    std::string GetSpriteSkill(SkillName name) const;
    std::string GetSpritePassive(PassiveName name) const;
    std::string GetSpriteAbility(AbilityName name) const;
};

}  // namespace game
