#pragma once
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/MonoSingleton.h"
#include "game/enemies/MonsterType.h"
#include "game/player/Item.h"

namespace game {

// The map timeline and the run's lists of live enemies and pickups.
class WaveController : public MonoSingleton<WaveController> {
public:
    static constexpr int kArenaBorder = 85;

    using EnemyRef = engine::Ref<engine::Transform>;
    using EnemyListType = std::vector<EnemyRef>;

    float timeDelaySpawnDefault = 60;  // seconds per regular wave
    int32_t currentTime = 0;           // index of the current wave, 0 to 14

    EnemyListType EnemyList;      // every enemy and boss spawned and not yet removed
    std::vector<engine::Ref<Item>> ItemList;  // pickups a magnet can pull
    EnemyListType listEnemyNear;  // near enemies for skill aiming, rebuilt by the character
    // Per kind, the list that counts that kind's spawned enemies against its cap. Shared with the
    // spawner that made it, so a blast that empties the map leaves the spawners' lists intact.
    std::map<MonsterType, std::shared_ptr<EnemyListType>> dictMonsterSpawn;

    float TimeDelaySpawnDefault() const { return timeDelaySpawnDefault; }

    // Limits x and z to the square from -border to border; y passes through.
    static engine::Vec3 ClamPosSpawn(float x, float y, float z, float border);

    void AddEnemyToList(engine::Transform* enemy) { EnemyList.emplace_back(enemy); }
    void AddListItems(Item* item) { ItemList.emplace_back(item); }
    void RemoveEnemyFromList(engine::Transform* enemy);
    void AddDict(MonsterType type, std::shared_ptr<EnemyListType> obs) { dictMonsterSpawn[type] = std::move(obs); }
    void CheckTotalEnemy(MonsterType type);

    // The screen-clearing blast: every listed enemy that is not a boss dies with its drops but
    // is not counted as a kill, and the kinds' caps start again from zero.
    void NurClearBoom();
    // A mini-boss has died: the timeline moves on to the next wave.
    void MiniBossDie();
    // The victory coins around the final boss.
    void SpawnCoinPhysicEndGame(float x, float y, float z);
};

}  // namespace game
