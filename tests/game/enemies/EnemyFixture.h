/*
 * Builds the world that the enemy tests share and takes it down after each test. The constructor
 * resets the static game state, then creates everything inside one engine and links it through the
 * hub. Tests add enemies with Spawn or from a pool, move the clock with Frames and Seconds, and
 * read results from the pools and from the hub's spawn parent. Time moves only when a test steps
 * the engine, so a check right after a call sees its immediate effect.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/WorldText.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/EnemyKinds.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/PoolRecords.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/core/MonoBatchService.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/meta/PlayerData.h"
#include "game/player/CharacterBase.h"
#include "game/player/PlayerController.h"
#include "game/ui/UISetting.h"
#include "game/waves/WaveController.h"

namespace enemytest {

using namespace game;
using engine::GameObject;
using engine::Vec3;

// A small arena: floor, pools (items, effects and any enemy pools a test asks for), the wave
// lists and the run's hub. The character is a bare target unless a test builds the real one.
// Every frame is one physics step of 0.02 s.
class EnemyFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // A derived fixture passes its enemy pool records in here; tests that spawn straight from
    // templates leave the list empty.
    explicit EnemyFixture(std::vector<ObjectPool::Pool> enemyPools = {}, bool realCharacter = false) {
        // These settings are static and outlive a test, so each one starts by putting them back to
        // known values.
        GameManager::gameState = GameState::Playing;
        PlayerData::Context() = {};
        UISetting::IsVibrationOff = true;
        // Held until the constructor returns, so the whole arena is built inside this engine's
        // scope.
        engine::Engine::ConstructionScope scope(e);
        e.CreateGameObject("MonoBatchService")->AddComponent<MonoBatchService>();
        engine::PhysicsWorld::Get(e).SetGravity(Vec3(0, GameController::kRunGravity, 0));
        content::BuildArenaGround(e);

        auto* pools = e.CreateGameObject("ObjectPool");
        pool = pools->AddComponent<ObjectPool>();
        pool->poolParent = &pools->transform;
        // Damage numbers and pickups share the item pools. The assignment has to come first, since
        // it replaces the list; the pickups are then appended. The effect pools are filled the
        // same way.
        pool->ItemsPools = content::DamageNumberRecords();
        for (const auto& r : content::PickupRecords()) pool->ItemsPools.push_back(r);
        pool->FxPools = content::EnemyEffectRecords();
        for (const auto& r : content::EffectRecords()) pool->FxPools.push_back(r);
        pool->EnemyPools = std::move(enemyPools);

        waves = e.CreateGameObject("WaveController")->AddComponent<WaveController>();

        auto* hub = e.CreateGameObject("GameController");
        data = hub->AddComponent<InGameData>();
        gc = hub->AddComponent<GameController>();
        gc->inGameData = data;
        gc->ObjectSpawnParrent = &e.CreateGameObject("ObjectSpawnParrent")->transform;
        // currentCharacter is set in both branches, but character and characterBase only with the
        // real one, so a test on the bare target must not use the character pointer.
        if (realCharacter) {
            character = content::BuildCharacter(e);
            gc->characterBase = character;
            gc->currentCharacter = character->transform()->Find(PlayerController::kBodyName);
        } else {
            gc->currentCharacter = &e.CreateGameObject("Target")->transform;
        }
    }
    // The destructor body runs before the members are destroyed, so the objects go while their
    // engine still exists.
    ~EnemyFixture() override {
        e.scenes.DestroyAll();
        GameManager::gameState = GameState::Menu;
    }

    // An enemy of the kind straight from its template, listed as the wave spawner lists it.
    EnemyBase* Spawn(MonsterType type, const Vec3& at) {
        GameObject* go = e.Instantiate(*content::EnemyTemplate(type));
        go->transform.SetPosition(at);
        // The blast works from this list, so an enemy that is not added here would be passed over.
        waves->AddEnemyToList(&go->transform);
        return go->GetComponent<EnemyBase>();
    }

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    // Adding 0.5 rounds to the nearest step: 1.9 / 0.02 is 95 steps, and a float quotient just
    // below 95 would otherwise be cut to 94.
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    // Active pooled objects of a tag, in the item or effect pools.
    int ActiveCount(const std::string& tag) const {
        // A tag found in neither dictionary gives 0, the same as a tag with nothing active, so a
        // misspelt tag passes a check for zero.
        int n = 0;
        for (auto* dict : {&pool->poolItemDictionary, &pool->poolFxDictionary}) {
            auto it = dict->find(tag);
            if (it == dict->end()) continue;
            // An empty slot is tested before it is used and adds 0.
            for (const auto& r : it->second) n += r && r->activeSelf();
        }
        return n;
    }
    // Texts of the shown numbers of a tag.
    std::vector<std::string> ShownNumbers(const std::string& tag) const {
        // Looks only in the item pools and lists texts in pool order, which need not be the order
        // in which they were shown.
        std::vector<std::string> out;
        auto it = pool->poolItemDictionary.find(tag);
        if (it == pool->poolItemDictionary.end()) return out;
        for (const auto& r : it->second)
            if (r && r->activeSelf())
                if (auto* t = r->GetComponentInChildren<engine::WorldText>(true)) out.push_back(t->text);
        return out;
    }
    // Counts whatever lies under the spawn parent, whether or not it is active.
    int GemCount() const { return gc->ObjectSpawnParrent->childCount(); }

    // The pointers below are borrowed from objects made in this engine and end with its scenes.
    engine::Engine e{11};
    ObjectPool* pool = nullptr;
    WaveController* waves = nullptr;
    GameController* gc = nullptr;
    InGameData* data = nullptr;
    CharacterBase* character = nullptr;
};

}  // namespace enemytest
