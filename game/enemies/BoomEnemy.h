#pragma once
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// A chicken of the spinning-chicken ring: it hurts the character on touch and is gone.
class BoomEnemy : public EnemySkillDamage {};

}  // namespace game
