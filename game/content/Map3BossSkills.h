#pragma once
#include "engine/core/Template.h"
#include "game/skills/SkillPools.h"

namespace game::content {

// The Ninja Master's thrown weapons. Both shurikens are authored a tenth of their size: the boss
// scales them by 10 when it throws them. Their star and hitbox hang below the object's origin,
// so one thrown from the boss's hips flies at the character's chest.
//   ShurikenEnemy   pooled (skill pools, "ShurikenEnemy"): trigger sphere, EnemySkillDamage;
//                   "Model" spinning; the star sits out along its right, so the ten of a ring
//                   hang around the boss before they fly out that way
//   NinjaShuriken   the fan's copy: trigger sphere, EnemySkillDamage; "Model" spinning
//   ShurikenLine    the warning line along a ring shuriken's way: a GroundWarning along +Z
const engine::Template& ShurikenEnemyTemplate();
const engine::Template& NinjaMasterShurikenTemplate();
const engine::Template& ShurikenLineTemplate();

// How far out along its right a ring shuriken hangs (at its thrown scale), and how far below.
constexpr float kRingShurikenOut = 1.5f;
constexpr float kRingShurikenDrop = 1.7f;

// The skill pool record of the ring's shuriken.
SkillPools::Pool ShurikenEnemyPoolRecord();

}  // namespace game::content
