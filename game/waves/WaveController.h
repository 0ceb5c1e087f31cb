#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/core/MonoSingleton.h"
#include "game/enemies/MonsterType.h"
#include "game/player/Item.h"
#include "game/waves/MapWaveScripts.h"

namespace game {

class GameController;
class SpawnEventWave;

// The map timeline: fifteen waves, each starting the map script's spawners and events, with boss
// waves (4, 9, 14) holding until their boss dies. It also keeps the run's lists of live enemies
// and pickups, drops meat, magnets and chests on a schedule, raises the arena border for boss
// fights, runs the screen-clearing blast and scatters the coins of the final victory.
class WaveController : public MonoSingleton<WaveController> {
public:
    static constexpr int kArenaBorder = 85;
    static constexpr int kLastWave = kWavesPerMap - 1;
    static constexpr int kSpawnerSlots = 6;
    // Spawners stop topping up their kind once this many enemies are listed.
    static constexpr size_t kSpawnerEnemyLimit = 50;
    static constexpr float kBossWaveHold = 999;
    static constexpr float kSpawnerDelay = 0.5f;
    static constexpr float kSpawnerFillDelay = 0.25f;  // while the kind is below its cap
    static constexpr int kStartGems = 18;
    static constexpr float kFirstChest = 90;

    using EnemyRef = engine::Ref<engine::Transform>;
    using EnemyListType = std::vector<EnemyRef>;

    // Scene data.
    std::vector<const engine::Template*> Bosses;  // each named after its BossName member
    const engine::Template* CoinPhysic = nullptr;
    const engine::Template* Coin100Physic = nullptr;
    const engine::Template* Gem = nullptr;            // the starting ring's gem
    std::vector<engine::GameObject*> Borders;         // one per map, index = map number - 1
    SpawnEventWave* spawnEvent = nullptr;             // found on this object when not set
    // A scene that only wants the lists (a showcase, a test bench) leaves the timeline off.
    bool playTimeline = true;

    GameController* gameManager = nullptr;
    int32_t mapNum = 0;                // map number - 1
    int32_t currentTime = 0;           // index of the current wave, 0 to 14
    float timeDelaySpawnDefault = 60;  // seconds per regular wave
    float TimeDelaySpawn = 60;         // wait before the next wave; 999 in a boss wave
    engine::SequenceHandle coSpawnMap;
    std::array<engine::SequenceHandle, kSpawnerSlots> waveSpawners{};
    float timeEarnTreasue = kFirstChest;  // seconds until the next chest
    float timespawnTreasue = 0;           // seconds since the last chest
    int32_t treasureCollected = 0;        // chests picked up this run

    EnemyListType EnemyList;                  // every enemy and boss spawned and not yet removed
    std::vector<engine::Ref<Item>> ItemList;  // pickups a magnet can pull
    EnemyListType listEnemyNear;              // near enemies for skill aiming, rebuilt by the character
    // Per kind, the list that counts that kind's spawned enemies against its cap. Shared with the
    // spawner that made it, so a blast that empties the map leaves the spawners' lists intact.
    std::map<MonsterType, std::shared_ptr<EnemyListType>> dictMonsterSpawn;

    float TimeDelaySpawnDefault() const { return timeDelaySpawnDefault; }
    void SetTimeDelaySpawnDefault(float seconds) { timeDelaySpawnDefault = seconds; }
    SpawnEventWave* SpawnEvent() const { return spawnEvent; }

    static bool IsBossWave(int wave) { return wave == 4 || wave == 9 || wave == 14; }
    // The regular waves among the waves before `wave`: what the timeline bar has covered there.
    static int RegularWavesBefore(int wave);
    // Limits x and z to the square from -border to border; y passes through.
    static engine::Vec3 ClamPosSpawn(float x, float y, float z, float border);

    void Awake() override;
    // The ring of starting gems, then the timeline from the current wave; borders down.
    void Start() override;
    // The chest timer.
    void LateUpdate() override;

    // ---- lists ----
    void AddEnemyToList(engine::Transform* enemy) { EnemyList.emplace_back(enemy); }
    void AddListItems(Item* item) { ItemList.emplace_back(item); }
    void RemoveEnemyFromList(engine::Transform* enemy);
    void AddDict(MonsterType type, std::shared_ptr<EnemyListType> obs) { dictMonsterSpawn[type] = std::move(obs); }
    void CheckTotalEnemy(MonsterType type);

    // ---- timeline ----
    // Starts the timeline at wave currentTime.
    void StartTimeline();
    engine::Sequence SpawnMap();
    // Stops the running wave's spawners and starts wave i of the map's script.
    void SpawnMonsterInTime(int i);
    void Map1(int i);
    void Map2(int i);
    void Map3(int i);
    // The boss countdown on the timeline bar.
    void SpawnBossWave();
    // A mini-boss has died: after a second the timeline moves on to the next wave.
    void MiniBossDie();
    engine::Sequence IEMiniBossDie();
    void ResetTime();
    void ShowBorder();
    void OffBorder();

    // ---- spawning ----
    // Keeps up to totalMonster of the kind counted, while the field holds at most 50 enemies.
    engine::Sequence IESpawnMonster(MonsterType monsterType, int totalMonster);
    // A ring of `length` around the character at `distance`.
    void EventSpawnCircle(MonsterType monsterType, int distance, int length);
    // A row along x at z = 20, and a row along z at x = 20, in world coordinates.
    void EventSpawnLine(MonsterType monsterType, int length);
    void EventSpawnLineStraight(MonsterType monsterType, int length);
    // A row of 12, and ten seconds later a second row of 12 across it.
    engine::Sequence IEEventSpawnLine(MonsterType monsterType);
    void SpawnBoss(BossName bossName);
    engine::Sequence IESpawnBoss(BossName bossName);
    // The first boss template named after the member, or null.
    const engine::Template* GetBoss(BossName bossName) const;

    // The screen-clearing blast: every listed enemy that is not a boss dies with its drops but
    // is not counted as a kill, and the kinds' caps start again from zero.
    void NurClearBoom();
    // The victory coins around the final boss.
    void SpawnCoinPhysicEndGame(float x, float y, float z);

private:
    void RunWave(const WaveEntry& wave);
    void StartEventAttack(EventAttack attack);
    // Places one enemy of an event at `at`, with the wave's health raise, counted with the kind.
    void PlaceEventEnemy(MonsterType kind, const engine::Vec3& at, std::shared_ptr<EnemyListType>& obs);
    // The kind's counted list, or a fresh one when the kind has none.
    std::shared_ptr<EnemyListType> KindList(MonsterType kind);
    void FaceCharacter(engine::Transform* t) const;
    engine::Vec3 CharacterPosition() const;
    GameController* Hub();
    void SpawnItem(const engine::Vec3& at, const char* tag);
};

}  // namespace game
