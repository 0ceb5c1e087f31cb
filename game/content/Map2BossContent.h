#pragma once
#include "engine/core/Template.h"
#include "game/enemies/EnemyScriptable.h"

namespace game::content {

// The data assets of map 2's bosses (their values are listed in docs/balance.md).
const EnemyScriptable& BomberInfo();
const EnemyScriptable& KnightInfo();
const EnemyScriptable& SpearmanInfo();

// One falling spear, pooled in the skill pools as "SpearEnemy" and shared by the Spearman's
// rain and the spear-rain hazard:
//   SpearEnemy   Rigidbody (simulated while it falls), trigger BoxCollider along +Z, SpearSkill
//     Model      shaft and tip
//     Impact     the dust it raises where it sticks (SpearSkill.fx)
const engine::Template& SpearEnemyTemplate();
// The spear rain around the character that the Spearman lets loose after it arrives:
//   SpearEvent   SpearEvent
//     WarningLine  the strip of each volley (SpearEvent.fxLine)
const engine::Template& SpearEventTemplate();

}  // namespace game::content
