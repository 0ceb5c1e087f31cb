/*
 * Looks up and keeps the EnemyBase component as the object wakes.
 */
#include "game/enemies/SkillBoss.h"

#include "game/enemies/EnemyBase.h"

namespace game {

void SkillBoss::Awake() { enemyBase = GetComponent<EnemyBase>(); }

}  // namespace game
