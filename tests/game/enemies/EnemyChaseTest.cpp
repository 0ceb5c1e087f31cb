/*
 * Tests how enemies close in on the character and how they hurt it. The chase tests watch an enemy
 * run into reach and start its swing, reading the animator to see whether it attacks. The contact
 * tests use a fixture with a character that can lose health, and count hits as the health lost
 * since the start. Both step a frame at a time where the first moment of a swing or hit matters.
 */
#include <glm/geometric.hpp>

#include "EnemyFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/ShieldBearer.h"

using namespace enemytest;

namespace {

class EnemyChaseTest : public EnemyFixture {};

class EnemyContactTest : public EnemyFixture {
protected:
    EnemyContactTest() : EnemyFixture({}, true) {}
};

// Leaves height out, so that a difference in y does not count as distance run.
float GroundDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

}  // namespace

TEST_F(EnemyChaseTest, RunsAtTheCharacterAtItsSpeedAndSwingsOnceInReach) {
    EnemyBase* enemy = Spawn(MonsterType::Farmer, Vec3(0, 0, 10));
    engine::Animator* animator = enemy->GetComponent<EnemyAnimator>()->animator;
    ASSERT_NE(animator, nullptr);
    Frames(1);
    const Vec3 target = gc->currentCharacter->position();
    const float before = GroundDistance(enemy->GetPosition(), target);
    Seconds(1);
    const float covered = before - GroundDistance(enemy->GetPosition(), target);
    // The speed is in units per second, so the ground covered in one second should equal it.
    EXPECT_NEAR(covered, enemy->movementSpeedBase, 0.15f);
    // It faces where it runs.
    EXPECT_GT(glm::dot(enemy->transform()->forward(), glm::normalize(target - enemy->transform()->position())), 0.99f);
    EXPECT_FALSE(animator->IsInState("Attaking"));

    bool swung = false;
    for (int i = 0; i < 250 && !swung; ++i) {
        // Stepping singly, for at most 250 frames, catches the swing on the frame it starts. The
        // distance is then the one at which the enemy chose to attack, with 0.2 to spare.
        Frames(1);
        swung = animator->IsInState("Attaking");
        if (swung) {
            EXPECT_LE(glm::distance(enemy->GetPosition(), target), EnemyController::kAttackReach + 0.2f);
        }
    }
    EXPECT_TRUE(swung);
}

TEST_F(EnemyChaseTest, KindsWithoutAChaseAttackNeverSwing) {
    struct Case {
        MonsterType type;
        bool swings;
        bool boss;  // the kind's body, run as a boss: bosses fight with their own attacks only
    };
    for (Case c : {Case{MonsterType::Thief, true, false}, Case{MonsterType::Chicken, false, false},
                   Case{MonsterType::ShieldBearer, false, false}, Case{MonsterType::Thief, false, true}}) {
        SCOPED_TRACE(std::string(MonsterTypeName(c.type)) + (c.boss ? " as a boss" : ""));
        EnemyBase* enemy = Spawn(c.type, Vec3(0, 0, 0.6f));
        if (c.boss) enemy->monsterType = MonsterType::Boss;
        // Stop(true) halts the enemy, then isStop is cleared so that the chase can still decide to
        // swing, while a speed of 0 keeps it in place.
        enemy->enemyController->Stop(true);  // held within reach
        enemy->enemyController->isStop = false;
        enemy->currentMovementSpeed = 0;
        // A shield bearer this close rams on its own; held mid-ram, only the chase could swing.
        if (auto* bearer = dynamic_cast<ShieldBearer*>(enemy)) bearer->isAttaking = true;
        Frames(3);
        // The trigger may still be waiting or may already have moved the animator into the state,
        // so either one counts as a swing.
        EXPECT_EQ(enemy->GetComponent<EnemyAnimator>()->animator->IsTriggerSet("Attaking") ||
                      enemy->GetComponent<EnemyAnimator>()->animator->IsInState("Attaking"),
                  c.swings);
        // Takes this enemy out before the next one is placed on the same spot.
        enemy->gameObject->SetActive(false);
    }
}

TEST_F(EnemyContactTest, TouchingTheCharacterHurtsItOncePerContact) {
    Frames(2);
    // Only the body's own capsule takes part in this contact.
    character->transform()->Find("PickupBox")->gameObject->SetActive(false);
    const float full = character->currentHealth;
    ASSERT_GT(full, 0);
    EnemyBase* enemy = Spawn(MonsterType::Brawler, gc->currentCharacter->position() + Vec3(0, 0, 4));
    const float damage = enemy->damage;
    float seenFirst = 0;
    // Ends at the first loss of health, so that seenFirst holds one hit; after 150 frames without
    // contact it is still 0 and the check fails.
    for (int i = 0; i < 150 && seenFirst == 0; ++i) {
        Frames(1);
        seenFirst = full - character->currentHealth;
    }
    EXPECT_FLOAT_EQ(seenFirst, damage);
    // Pressed against the character it does not keep hurting it every step.
    Seconds(0.5f);
    // Half a second holds 25 physics steps. A hit on each would cost 25 times the damage, while
    // the limit of two allows for one renewed contact.
    EXPECT_LE(full - character->currentHealth, 2 * damage);
}

TEST_F(EnemyContactTest, AnAttackObjectHitsOncePerShowing) {
    Frames(2);
    character->transform()->Find("PickupBox")->gameObject->SetActive(false);
    const float full = character->currentHealth;
    GameObject* blade = e.CreateGameObject("Blade");
    blade->transform.SetPosition(gc->currentCharacter->position() + Vec3(0, 1, 0));
    blade->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    blade->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    blade->AddComponent<EnemySkillDamage>()->Damage = 7;
    Frames(3);
    EXPECT_FLOAT_EQ(full - character->currentHealth, 7);
    // The blade switches itself off when it hits, which is what limits it to one hit per showing.
    EXPECT_FALSE(blade->activeSelf());
    // Shown again where it still touches: a new showing, a new hit.
    blade->SetActive(true);
    Frames(3);
    // The second showing adds its own 7, making 7 + 7 = 14.
    EXPECT_FLOAT_EQ(full - character->currentHealth, 14);
}
