#pragma once
#include <vector>

#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"

namespace game::content {

// The run's pool records: the pickups and the character's damage number (items), the effects of
// blasts, heals and impacts, and from the enemies' content their kinds, their damage numbers and
// their death puffs. Set before the pool is created, which fills them.
void FillPoolRecords(ObjectPool& pool, int mapNumber = 0);

// The records this file makes itself.
std::vector<ObjectPool::Pool> PickupRecords();
std::vector<ObjectPool::Pool> PlayerItemRecords();  // "DamagePlayerText"
std::vector<ObjectPool::Pool> EffectRecords();      // every effect but the death puffs

}  // namespace game::content
