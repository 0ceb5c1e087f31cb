#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Snowstorm: its snow field (SkillOb, a child, so it travels with the character) stays up for the
// level's `exitTime`.
class M_Snowstorm : public SkillBase {
public:
    void SpawnSkill() override;
};

}  // namespace game
