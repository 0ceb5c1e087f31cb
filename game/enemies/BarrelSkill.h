#pragma once
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// The blast a barrel leaves where it blew up: it hurts the character once if it stands in it,
// and is gone half a second after each showing.
class BarrelSkill : public EnemySkillDamage {
public:
    static constexpr float kLifetimeSeconds = 0.5f;

    void OnEnable() override;
};

}  // namespace game
