#pragma once
#include <vector>

#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"

namespace engine {
class Engine;
}

namespace game::content {

// The pickups, each a root with its pickup component, a trigger the character's pickup sphere
// touches and a "Model" child with the look:
//   GemXp          a cyan crystal worth 1 experience (not pooled: made at every death)
//   Coin10/Coin100 gold coins worth 10 and 100
//   Meat           a drumstick that heals 30 % of the maximum health
//   Magnet         a red horseshoe that pulls every coin and gem
//   nuclearBomb    a black bomb that clears the field
//   Treasure       a chest
// The victory coins (CoinPhysic, Coin100Physic) carry a falling body with a solid collider that
// turns into a trigger once they land.
constexpr int kGemXp = 1;
constexpr int kCoinValue = 10;
constexpr int kBigCoinValue = 100;

// The layer of the pickups lying in the arena: they meet the character's pickup sphere alone,
// since nothing else that touches them has a rule for it (a crowd walking over a field of gems
// cost a trigger pair per gem and enemy).
constexpr int kItemLayer = 17;
void SetupItemLayer(engine::Engine& e);

const engine::Template& GemXpTemplate();
const engine::Template& Coin10Template();
const engine::Template& Coin100Template();
const engine::Template& MeatTemplate();
const engine::Template& MagnetTemplate();
const engine::Template& NuclearBombTemplate();
const engine::Template& TreasureTemplate();
const engine::Template& CoinPhysicTemplate();
const engine::Template& Coin100PhysicTemplate();

// Records for ObjectPool::ItemsPools: "Coin10", "Coin100", "Magnet", "nuclearBomb", "Meat",
// "Treasure".
std::vector<ObjectPool::Pool> PickupPoolRecords();

}  // namespace game::content
