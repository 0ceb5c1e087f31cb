#pragma once
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// The Axe boss's blow: the ground in front of it where the axe lands. Its damage is authored on
// the boss's template.
class AxeSkill : public EnemySkillDamage {};

}  // namespace game
