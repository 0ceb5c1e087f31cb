#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "EnemyFixture.h"
#include "game/content/SpecialEnemyTemplates.h"
#include "game/enemies/BarrelEnemy.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/ShurikenNinja.h"

using namespace enemytest;

namespace {

// A barrel and the real character, with the blast in the item pools.
class BarrelEnemyTest : public EnemyFixture {
protected:
    BarrelEnemyTest() : EnemyFixture({}, true) {
        for (const auto& r : content::SpecialEnemyItemRecords()) pool->ItemsPools.push_back(r);
        pool->FillPools();
        Frames(2);
        // Only the body's own capsule takes part in the contacts; gems stay where they fall.
        character->transform()->Find("PickupBox")->gameObject->SetActive(false);
    }

    GameObject* ShownBlast() const {
        for (const auto& r : pool->poolItemDictionary.at(BarrelEnemy::kBlastTag))
            if (r && r->activeSelf()) return r.Get();
        return nullptr;
    }

    // What every barrel death leaves, at once: the fireball, the blast where it stood with the
    // barrel's damage, the gem, and the barrel itself gone in a puff without lying down.
    void ExpectBlewUp(BarrelEnemy* barrel) {
        const Vec3 at = barrel->transform()->position();
        EXPECT_FALSE(barrel->gameObject->activeSelf());
        EXPECT_EQ(ActiveCount("Bom"), 1);
        EXPECT_EQ(ActiveCount("Die"), 1);
        GameObject* blast = ShownBlast();
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(ActiveCount(BarrelEnemy::kBlastTag), 1);
        EXPECT_EQ(barrel->Expoce, &blast->transform);
        EXPECT_FLOAT_EQ(blast->GetComponent<EnemySkillDamage>()->Damage, 20);
        EXPECT_LT(glm::distance(blast->transform.position(), at), 0.05f);
        ASSERT_EQ(GemCount(), 1);
        const Vec3 gem = gc->ObjectSpawnParrent->GetChild(0)->position();
        EXPECT_FLOAT_EQ(gem.y, 0.5f);
        EXPECT_LT(glm::distance(Vec3(gem.x, 0, gem.z), Vec3(at.x, 0, at.z)), 0.05f);
    }
};

}  // namespace

TEST_F(BarrelEnemyTest, TouchingTheCharacterBlowsItUpAtOnce) {
    const float full = character->currentHealth;
    auto* barrel = static_cast<BarrelEnemy*>(
        Spawn(MonsterType::BarrelRoller, gc->currentCharacter->position() + Vec3(0, 0, 4)));
    const float contact = barrel->damage;
    Frames(5);
    // On its way it rolls: the barrel turns about its own axis, across the way it goes.
    const engine::Quat before = barrel->Body->localRotation();
    Frames(10);
    const engine::Quat turn = glm::inverse(before) * barrel->Body->localRotation();
    EXPECT_GT(glm::degrees(glm::angle(turn)), 30.0f);
    EXPECT_GT(std::fabs(glm::normalize(glm::axis(turn)).x), 0.99f);
    for (int i = 0; i < 150 && barrel->gameObject->activeSelf(); ++i) {
        EXPECT_EQ(ActiveCount("Bom"), 0);
        Frames(1);
    }
    // The step it touched: blown up, and its contact damage dealt in the same collision.
    ExpectBlewUp(barrel);
    for (engine::Rigidbody* part : barrel->GetComponent<EnemyBodyCollider>()->ListRbPart)
        EXPECT_TRUE(part->isKinematic());  // no ragdoll went down
    EXPECT_FLOAT_EQ(full - character->currentHealth, contact);
    // The character stands in the blast: one more hit, once.
    Frames(3);
    EXPECT_FLOAT_EQ(full - character->currentHealth, contact + 20);
    EXPECT_EQ(ShownBlast(), nullptr);
    Seconds(1);
    EXPECT_FLOAT_EQ(full - character->currentHealth, contact + 20);
}

TEST_F(BarrelEnemyTest, ABarrelBrokenBySkillsBlowsUpTheSameWay) {
    const Vec3 at = gc->currentCharacter->position() + Vec3(9, 0, 0);
    auto* barrel = static_cast<BarrelEnemy*>(Spawn(MonsterType::BarrelRoller, at));
    barrel->currentMovementSpeed = 0;
    Frames(1);
    const float full = character->currentHealth;
    barrel->GetComponent<EnemyBodyCollider>()->TakeDamage(barrel->maxHealthBase);
    ExpectBlewUp(barrel);
    EXPECT_EQ(data->totalKilled, 1);
    // Far from the character the blast hurts nobody and is gone half a second later.
    Seconds(0.4f);
    EXPECT_NE(ShownBlast(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(ShownBlast(), nullptr);
    EXPECT_FLOAT_EQ(character->currentHealth, full);
}

TEST_F(BarrelEnemyTest, NoBlastOnceTheRunIsOver) {
    auto* barrel = static_cast<BarrelEnemy*>(
        Spawn(MonsterType::BarrelRoller, gc->currentCharacter->position() + Vec3(9, 0, 0)));
    Frames(1);
    GameManager::gameState = GameState::GameOver;
    barrel->Dead(false);
    EXPECT_EQ(ActiveCount("Bom"), 0);
    EXPECT_EQ(ShownBlast(), nullptr);
    EXPECT_EQ(GemCount(), 0);
    EXPECT_TRUE(barrel->gameObject->activeSelf());
}

// Both short-lived attack objects start their lifetime again every time they are shown.
TEST_F(BarrelEnemyTest, AttackObjectsLiveTheirTimeOnEveryShowing) {
    struct Case {
        const engine::Template* templ;
        float lifetime;
    };
    for (Case c : {Case{&content::ExploceTemplate(), 0.5f}, Case{&content::NinjaShurikenTemplate(), 3.0f}}) {
        SCOPED_TRACE(c.templ->name);
        GameObject* go = e.Instantiate(*c.templ);
        go->transform.SetPosition(Vec3(30, 0, 30));
        for (int showing = 0; showing < 2; ++showing) {
            go->SetActive(true);
            Seconds(c.lifetime - 0.1f);
            EXPECT_TRUE(go->activeSelf());
            Seconds(0.2f);
            EXPECT_FALSE(go->activeSelf());
        }
    }
}
