/*
 * Starts the shuriken's three-second lifetime anew each time it is enabled.
 */
#include "game/enemies/ShurikenNinja.h"

namespace game {

void ShurikenNinja::OnEnable() {
    EnemySkillDamage::OnEnable();
    StartCoroutine(IESetActive(kLifetimeSeconds));
}

}  // namespace game
