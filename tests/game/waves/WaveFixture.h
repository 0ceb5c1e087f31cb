#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/ArenaGround.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/PickupTemplates.h"
#include "game/content/PoolRecords.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/core/MonoBatchService.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/meta/PlayerData.h"
#include "game/ui/UISetting.h"
#include "game/waves/WaveController.h"

namespace wavetest {

using namespace game;

// Stand-ins for the enemy kinds: bare objects named after the kind, so the spawners' counting can
// be watched without crowds chasing or dying.
inline const engine::Template& BareEnemy(MonsterType type) {
    static const std::array<engine::Template, kMonsterTypeCount> templates = [] {
        std::array<engine::Template, kMonsterTypeCount> t;
        for (int i = 1; i < kMonsterTypeCount; ++i) {
            const char* name = MonsterTypeName(static_cast<MonsterType>(i));
            t[static_cast<size_t>(i)] = {name, [name](engine::Transform* parent) {
                                             return engine::Engine::Current()->CreateGameObject(name, parent);
                                         }};
        }
        return t;
    }();
    return templates[static_cast<size_t>(type)];
}

// A small run without the character: the pools (pickups, effects, an enemy pool per kind), the
// timeline bar, the run's hub around a bare target at the origin and the wave controller, whose
// timeline starts only when asked. No game manager: the map is map 1 unless a test sets mapNum.
class WaveFixture : public ::testing::Test {
protected:
    WaveFixture() {
        GameManager::gameState = GameState::Playing;
        PlayerData::Context() = {};
        UISetting::IsVibrationOff = true;
    }
    ~WaveFixture() override {
        e.scenes.DestroyAll();
        GameManager::gameState = GameState::Menu;
    }

    // `realKinds` get the real enemy in their pool, with its health and body.
    void Build(bool playTimeline, const std::vector<MonsterType>& realKinds = {}) {
        engine::Engine::ConstructionScope scope(e);
        e.CreateGameObject("MonoBatchService")->AddComponent<MonoBatchService>();
        engine::PhysicsWorld::Get(e).SetGravity({0, GameController::kRunGravity, 0});
        content::BuildArenaGround(e);

        auto* pools = e.CreateGameObject("ObjectPool");
        pool = pools->AddComponent<ObjectPool>();
        pool->poolParent = &pools->transform;
        pool->ItemsPools = content::PickupPoolRecords();
        pool->FxPools = content::EffectRecords();
        for (int i = 1; i < kMonsterTypeCount; ++i) {
            const MonsterType type = static_cast<MonsterType>(i);
            bool real = false;
            for (MonsterType k : realKinds) real = real || k == type;
            pool->EnemyPools.push_back({MonsterTypeName(type), real ? content::EnemyTemplate(type) : &BareEnemy(type), 1});
        }

        auto* bar = e.CreateGameObject("TimeController");
        timeline = bar->AddComponent<TimeController>();
        timeline->TimeLineObj = e.CreateGameObject("TimeLine", &bar->transform);

        auto* hub = e.CreateGameObject("GameController");
        data = hub->AddComponent<InGameData>();
        gc = hub->AddComponent<GameController>();
        gc->inGameData = data;
        gc->ObjectSpawnParrent = &e.CreateGameObject("ObjectSpawnParrent")->transform;
        target = &e.CreateGameObject("Target")->transform;
        gc->currentCharacter = target;

        waves = e.CreateGameObject("WaveController")->AddComponent<WaveController>();
        waves->playTimeline = playTimeline;
    }

    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    void Seconds(float s, float dt = 0.05f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

    int Counted(MonsterType type) const {
        auto it = waves->dictMonsterSpawn.find(type);
        return it == waves->dictMonsterSpawn.end() || !it->second ? 0 : static_cast<int>(it->second->size());
    }
    int ActiveItems(const std::string& tag) const {
        int n = 0;
        for (const auto& r : pool->poolItemDictionary[tag]) n += r && r->activeSelf();
        return n;
    }
    int ActiveEffects(const std::string& tag) const {
        int n = 0;
        for (const auto& r : pool->poolFxDictionary[tag]) n += r && r->activeSelf();
        return n;
    }
    // Every enemy and pickup back off the field, and the lists empty: a clean start for a wave.
    void ClearField() {
        for (auto& [tag, list] : pool->poolEnemyDictionary)
            for (auto& r : list)
                if (r) r->SetActive(false);
        for (auto& [tag, queue] : pool->poolItemDictionary)
            for (auto& r : queue)
                if (r) r->SetActive(false);
        waves->EnemyList.clear();
        waves->ItemList.clear();
        waves->dictMonsterSpawn.clear();
    }
    // Restarts the timeline at wave `i`.
    void StartAt(int i) {
        if (waves->coSpawnMap) waves->StopCoroutine(waves->coSpawnMap);
        waves->currentTime = i;
        waves->TimeDelaySpawn = waves->timeDelaySpawnDefault;
        waves->StartTimeline();
    }
    bool Running(const engine::SequenceHandle& h) const { return e.sequences.IsRunning(h); }

    engine::Engine e{21};
    ObjectPool* pool = nullptr;
    TimeController* timeline = nullptr;
    GameController* gc = nullptr;
    InGameData* data = nullptr;
    engine::Transform* target = nullptr;
    WaveController* waves = nullptr;
};

}  // namespace wavetest
