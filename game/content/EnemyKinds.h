#pragma once
#include <vector>

#include "game/enemies/EnemyScriptable.h"
#include "game/enemies/MonsterType.h"

namespace game::content {

// The authored stats of an ordinary enemy kind; null for Boss, whose bosses carry their own.
// The assets live for the whole process, so enemies and templates may keep pointers to them.
const EnemyScriptable* EnemyKind(MonsterType type);

// The seventeen ordinary kinds, in MonsterType order (Farmer first).
const std::vector<const EnemyScriptable*>& EnemyKinds();

// Kinds that carry a world health bar: the ones a player fights for more than a hit or two.
bool KindHasHealthBar(MonsterType type);

}  // namespace game::content
