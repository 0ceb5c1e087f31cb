#pragma once
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// A shuriken thrown by a ninja: it hurts the character on its first touch and drops out of the
// air three seconds after each showing.
class ShurikenNinja : public EnemySkillDamage {
public:
    static constexpr float kLifetimeSeconds = 3;

    void OnEnable() override;
};

}  // namespace game
