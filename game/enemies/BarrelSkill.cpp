/*
 * Starts the blast's half-second timer anew at each enabling.
 */
#include "game/enemies/BarrelSkill.h"

namespace game {

void BarrelSkill::OnEnable() {
    EnemySkillDamage::OnEnable();
    StartCoroutine(IESetActive(kLifetimeSeconds));
}

}  // namespace game
