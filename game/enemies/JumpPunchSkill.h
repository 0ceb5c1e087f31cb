#pragma once
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// The shock of the Spearman's landing: it hurts the character on touch and lives 2 s from each
// showing.
class JumpPunchSkill : public EnemySkillDamage {
public:
    static constexpr float kLifetime = 2;

    void OnEnable() override;
};

}  // namespace game
