/*
 * Checks the pool that builds objects from templates in advance and hands them out by tag. Items
 * and effects are handed out again even while in use, so their number stays fixed; enemies are
 * reused only when switched off, and the pool grows when none is free. Make fills the pool from
 * small templates, after which each test asks for objects and looks at which one came back and in
 * what state. Pickups are also listed with the wave controller, so Make creates one too.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/ObjectPool.h"
#include "game/core/PooledEnemy.h"
#include "game/player/Item.h"
#include "game/waves/WaveController.h"

using namespace game;

namespace {

// An enemy stand-in that counts how often the pool gave it a new life.
struct CountingEnemy : engine::Component, PooledEnemy {
    int resets = 0;
    int hp = 10;
    // Restores hp as well as counting, so a test can tell a renewed enemy from one still carrying
    // damage.
    void ResetForPool() override {
        ++resets;
        hp = 10;
    }
};

// Builds a template whose function creates an empty object under the given parent and then lets
// extra add to it. The lambda keeps the name as a pointer, so the text must outlive the template,
// as string literals do.
engine::Template Named(const char* name, std::function<void(engine::GameObject*)> extra = {}) {
    return {name, [name, extra](engine::Transform* parent) {
                engine::GameObject* go = engine::Engine::Current()->CreateGameObject(name, parent);
                if (extra) extra(go);
                return go;
            }};
}

class ObjectPoolTest : public ::testing::Test {
protected:
    engine::Template text = Named("DamageText");
    engine::Template coin = Named("Coin10", [](engine::GameObject* go) { go->AddComponent<Item>(); });
    // The effect sits on a child, so the component a spawn returns belongs to the child and the
    // pooled object is its parent. With playOnEnable off, the pool itself has to start it.
    engine::Template fx = Named("Die", [](engine::GameObject* go) {
        engine::GameObject* child = engine::Engine::Current()->CreateGameObject("Puff", &go->transform);
        child->AddComponent<engine::ParticleEffect>()->playOnEnable = false;
    });
    engine::Template farmer = Named("Farmer", [](engine::GameObject* go) { go->AddComponent<CountingEnemy>(); });

    // The pool's lists are set after the component is added but before the scope closes; the pool
    // fills itself at that point, with no Step needed. Its entries point at the fixture's
    // templates, which are declared before the engine and so are destroyed after it.
    void Make(std::vector<ObjectPool::Pool> items, std::vector<ObjectPool::Pool> enemies, std::vector<ObjectPool::Pool> effects) {
        engine::Engine::ConstructionScope scope(e);
        waves = e.CreateGameObject("WaveController")->AddComponent<WaveController>();
        engine::GameObject* go = e.CreateGameObject("ObjectPool");
        pool = go->AddComponent<ObjectPool>();
        pool->poolParent = &go->transform;
        pool->ItemsPools = std::move(items);
        pool->EnemyPools = std::move(enemies);
        pool->FxPools = std::move(effects);
    }
    // Returns a copy in the pool's own order, so indices taken from it hold even after the pool
    // grows.
    std::vector<engine::GameObject*> Enemies() {
        std::vector<engine::GameObject*> out;
        for (auto& r : pool->poolEnemyDictionary["Farmer"]) out.push_back(r.Get());
        return out;
    }

    engine::Engine e;
    ObjectPool* pool = nullptr;
    WaveController* waves = nullptr;
};

}  // namespace

// The sizes 2, 1 and 2 give five children, in the order items, enemies, effects.
TEST_F(ObjectPoolTest, FillsItemsThenEnemiesThenEffectsAllSwitchedOff) {
    Make({{"DamageText", &text, 2}}, {{"Farmer", &farmer, 1}}, {{"Die", &fx, 2}});
    const auto& children = pool->poolParent->children();
    ASSERT_EQ(children.size(), 5u);
    const char* order[] = {"DamageText", "DamageText", "Farmer", "Die", "Die"};
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->gameObject->name, order[i]);
        EXPECT_FALSE(children[i]->gameObject->activeSelf());
    }
    EXPECT_EQ(ObjectPool::Instance(), pool);
    // Switches one object on first, so OffAllObject has something to switch off.
    pool->SpawnFromItemsPool(0, 0, 0, "DamageText");
    pool->OffAllObject();
    for (engine::Transform* c : children) EXPECT_FALSE(c->gameObject->activeSelf());
}

// Requests go round the pool: the fourth gets the first object again, still active, and moves it
// to x = 3. No fourth object is made.
TEST_F(ObjectPoolTest, AFourthTextFromAPoolOfThreeMovesTheFirstOne) {
    Make({{"DamageText", &text, 3}}, {}, {});
    engine::GameObject* got[4];
    for (int i = 0; i < 4; ++i) {
        got[i] = pool->SpawnFromItemsPool(static_cast<float>(i), 1, 2, "DamageText");
        ASSERT_NE(got[i], nullptr);
    }
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    EXPECT_EQ(got[3], got[0]);
    EXPECT_TRUE(got[0]->activeSelf());
    EXPECT_EQ(got[0]->transform.position(), engine::Vec3(3, 1, 2));
    EXPECT_EQ(pool->poolParent->childCount(), 3);
}

TEST_F(ObjectPoolTest, PickupsHandedOutAgainAreListedAgain) {
    Make({{"Coin10", &coin, 1}}, {}, {});
    engine::GameObject* a = pool->SpawnFromItemsPool(0, 0, 0, "Coin10");
    // Turns the coin before it is reused, so the last check shows that spawning sets the rotation
    // back to none.
    a->transform.SetRotation(engine::math::Euler(0, 90, 0));
    engine::GameObject* b = pool->SpawnFromItemsPool(5, 0, 0, "Coin10");
    EXPECT_EQ(a, b);
    // With one coin in the pool, both requests return the same object, and the list holds it
    // twice: entries are not checked for duplicates.
    ASSERT_EQ(waves->ItemList.size(), 2u);
    EXPECT_EQ(waves->ItemList[0].Get(), a->GetComponent<Item>());
    EXPECT_EQ(waves->ItemList[1].Get(), a->GetComponent<Item>());
    EXPECT_LT(engine::math::Angle(b->transform.rotation(), engine::Quat(1, 0, 0, 0)), 1e-3f);
}

// Asking at height 0 places the effect at 0.1. A scale of 2 is applied, a later request for 1
// leaves it at 2, and 0.5 is applied again, so a request for 1 means no change.
TEST_F(ObjectPoolTest, EffectsRiseATenthAndKeepTheirLastScale) {
    Make({}, {}, {{"Die", &fx, 1}});
    engine::ParticleEffect* first = pool->SpawnFxFromPool(1, 0, 1, "Die", 2);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    engine::GameObject* root = first->transform()->parent()->gameObject;
    EXPECT_LT(glm::distance(root->transform.position(), engine::Vec3(1, 0.1f, 1)), 1e-5f);
    EXPECT_EQ(root->transform.localScale(), engine::Vec3(2));
    engine::ParticleEffect* second = pool->SpawnFxFromPool(4, 0, 0, "Die", 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(root->transform.localScale(), engine::Vec3(2));
    pool->SpawnFxFromPool(4, 0, 0, "Die", 0.5f);
    EXPECT_EQ(root->transform.localScale(), engine::Vec3(0.5f));
}

TEST_F(ObjectPoolTest, EnemiesReuseTheLastFreeOneAndGrowWhenAllAreOut) {
    Make({}, {{"Farmer", &farmer, 5}}, {});
    std::vector<engine::GameObject*> five = Enemies();
    ASSERT_EQ(five.size(), 5u);
    for (engine::GameObject* go : five) go->SetActive(true);
    // Frees two enemies so the choice shows: index 3 must come back, not index 1.
    five[1]->SetActive(false);
    five[3]->SetActive(false);
    engine::GameObject* got = pool->SpawnEnemyFromPool("Farmer");
    EXPECT_EQ(got, five[3]);
    EXPECT_FALSE(got->activeSelf());  // the caller places it and switches it on
    // Exactly one reset, so filling the pool does not count as a new life; handing the enemy out
    // does.
    EXPECT_EQ(got->GetComponent<CountingEnemy>()->resets, 1);

    // All five in use: a sixth is made, reset and returned switched off.
    five[1]->SetActive(true);
    five[3]->SetActive(true);
    // Damages an enemy in use, so the sixth having hp 10 shows that it does not carry this damage.
    five[0]->GetComponent<CountingEnemy>()->hp = 1;
    engine::GameObject* sixth = pool->SpawnEnemyFromPool("Farmer");
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(Enemies().size(), 6u);
    EXPECT_EQ(Enemies().back(), sixth);
    EXPECT_EQ(sixth->transform.parent(), pool->poolParent);
    EXPECT_FALSE(sixth->activeSelf());
    EXPECT_EQ(sixth->GetComponent<CountingEnemy>()->hp, 10);
    // A lower bound, because the test does not fix how often a newly made enemy is reset.
    EXPECT_GE(sixth->GetComponent<CountingEnemy>()->resets, 1);
}

// Tags belong to one kind of pool: "Die" exists among the effects but not the items, and
// "DamageText" the other way round. Each miss returns null and logs the tag; for enemies it does
// not grow a new pool.
TEST_F(ObjectPoolTest, AMissingTagLogsAndYieldsNothing) {
    Make({{"DamageText", &text, 1}}, {{"Farmer", &farmer, 1}}, {{"Die", &fx, 1}});
    engine::LogCapture log;
    EXPECT_EQ(pool->SpawnEnemyFromPool("Boss"), nullptr);
    EXPECT_EQ(pool->SpawnFromItemsPool(0, 0, 0, "Die"), nullptr);
    EXPECT_EQ(pool->SpawnFxFromPool(0, 0, 0, "DamageText", 1), nullptr);
    EXPECT_TRUE(log.Contains("Pool with tag Boss doesn't exits!"));
    EXPECT_TRUE(log.Contains("Pool with tag Die doesn't exits!"));
    EXPECT_TRUE(log.Contains("Pool with tag DamageText doesn't exits!"));
}
