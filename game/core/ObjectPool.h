#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/MonoSingleton.h"

namespace game {

// The run's pools: every enemy, pickup, damage number and effect of a run is made when the map
// scene starts and handed out by tag, so the run itself creates almost nothing. Items and
// effects recycle a fixed set in turn; enemies reuse switched-off ones and grow when all are out.
// Every pooled object lives under `poolParent`.
class ObjectPool : public MonoSingleton<ObjectPool> {
public:
    struct Pool {
        std::string tag;
        const engine::Template* objectTemplate = nullptr;  // must outlive the run
        int32_t size = 1;                                   // at least 1 for enemy pools
    };

    std::vector<Pool> ItemsPools;  // pickups, damage texts, explosions
    std::vector<Pool> FxPools;     // particle effects
    std::vector<Pool> EnemyPools;  // one per monster kind, tagged with the kind's name

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolItemDictionary;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> poolEnemyDictionary;
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolFxDictionary;
    engine::Transform* poolParent = nullptr;

    // Registers the instance, then fills the pools from the records the scene set.
    void Awake() override;

    // Builds every pool from the records, in the order items, enemies, effects. Called on
    // creation; a pool already built under a tag is left as it is.
    void FillPools();

    // The oldest object of the tag's queue, moved to exactly (x, y, z) with no rotation and
    // switched on, even if it is still in use. Pickups are listed for the magnet.
    engine::GameObject* SpawnFromItemsPool(float x, float y, float z, const std::string& tag);
    // The oldest effect of the tag's queue, placed 0.1 above (x, y, z), scaled to scaleV unless
    // scaleV is 1 (then it keeps its last scale), switched on and started. Returns its particle
    // effect (the first one in the effect's tree).
    engine::ParticleEffect* SpawnFxFromPool(float x, float y, float z, const std::string& tag, float scaleV = 1);
    // The last switched-off enemy of the tag's list, or a new copy when every one is in use,
    // reset for a new life. A free enemy comes back still switched off; the caller places it and
    // switches it on.
    engine::GameObject* SpawnEnemyFromPool(const std::string& tag);

    // Switches off every direct child of the pool parent (end of a run).
    void OffAllObject();

private:
    engine::GameObject* MakeCopy(const engine::Template& templ);
    static void LogMissing(const std::string& tag);
    // The front object of a queue, skipping copies that were destroyed by hand.
    static engine::GameObject* TakeFront(std::deque<engine::Ref<engine::GameObject>>& queue);
};

}  // namespace game
