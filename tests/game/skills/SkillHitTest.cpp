/*
 * Tests what a hit does to an enemy: the critical roll, the damage dealt, the knock back and knock
 * up, the slow and the burning. The roll and the value are plain functions, so they are checked
 * without an arena. The other tests spawn an enemy and call the hit's methods on its body
 * collider, except the burning one, which lets physics find the enemies inside a trigger. Damage
 * is read back as the health lost from kTough.
 */
#include <cmath>
#include <glm/geometric.hpp>

#include "SkillFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/skills/SkillDamage.h"

using namespace skilltest;

namespace {

// A fire patch: only the damage over time, entries ignored.
class Patch : public SkillDamage {
public:
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
};

class SkillHitTest : public SkillFixture {
protected:
    // A bare hit object at `at`, carrying the character as a manager would give it.
    template <class T = SkillDamage>
    T* HitObject(const Vec3& at, float damage, float radius = 0) {
        GameObject* go = e.CreateGameObject("Hit");
        go->SetLayer(content::kSkillLayer);
        go->transform.SetPosition(at);
        // Without a radius the object has no collider and acts through direct calls alone. With
        // one it is a kinematic trigger, which stays where it is put and reports overlaps without
        // pushing the enemies.
        if (radius > 0) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->SetKinematic(true);
            rb->SetUseGravity(false);
            auto* sphere = go->AddComponent<engine::SphereCollider>();
            sphere->SetTrigger(true);
            sphere->SetRadius(radius);
        }
        T* hit = go->AddComponent<T>();
        hit->Damage = damage;
        hit->characterBase = character;
        return hit;
    }
    // Thrown means that physics moves every body part, so a single kinematic part is enough for a
    // no. The empty list is ruled out separately, as the loop would let it pass.
    static bool Ragdolled(const EnemyBase* enemy) {
        for (engine::Rigidbody* part : enemy->enemyBodyCollider->ListRbPart)
            if (part->isKinematic()) return false;
        return !enemy->enemyBodyCollider->ListRbPart.empty();
    }
    static engine::Rigidbody* Hips(const EnemyBase* enemy) {
        return enemy->enemyBodyCollider->ListRbPart.front();
    }
};

}  // namespace

TEST(SkillHitRules, CriticalRollAndTruncatedValue) {
    // A roll equal to the rate still counts, so 0 against 0 is critical while 0.01 against 0 is
    // not.
    struct Roll {
        float roll, rate;
        bool critical;
    } rolls[] = {{0, 0, true},    {0.01f, 0, false},  {100, 100, true},
                 {37, 250, true}, {50, 49.9f, false}, {4, 4, true}};
    for (const Roll& r : rolls)
        EXPECT_EQ(SkillDamage::IsCritical(r.roll, r.rate), r.critical) << r.roll << " " << r.rate;

    // A critical multiplies the damage by 2 plus the bonus, and the result is cut to a whole
    // number: 33.3 × 2.1 = 69.93 gives 69. Without a critical the bonus is ignored, so 165 stays
    // 165 even with a bonus of 3.
    struct Value {
        float damage;
        bool critical;
        float bonus, dealt;
    } values[] = {{99.9f, false, 0, 99},   {50, true, 0, 100},  {50, true, 0.5f, 125},
                  {33.3f, true, 0.1f, 69}, {0.9f, false, 0, 0}, {165, false, 3, 165}};
    for (const Value& v : values)
        EXPECT_FLOAT_EQ(SkillDamage::HitValue(v.damage, v.critical, v.bonus), v.dealt) << v.damage;
}

TEST_F(SkillHitTest, TheEnemySeesTheCriticalFlagBeforeAWholeNumberOfDamage) {
    EnemyBase* enemy = Spawn(MonsterType::Farmer, {0, 0, 10});
    SkillDamage* hit = HitObject({0, 1, 8}, 99.9f);
    EnemyBodyCollider* body = enemy->enemyBodyCollider;

    hit->DamagedEnemy(body);  // crits are off in the fixture
    EXPECT_FALSE(body->IsCrits);
    EXPECT_FLOAT_EQ(Lost(enemy), 99);

    character->CritRate = 100;
    character->CritDamageBoost = 0.5f;
    // Puts back the 99 lost above, so that the sum below holds just the twenty critical hits.
    // Cutting happens per hit: 20 × 249 = 4980, where cutting the total would give 4995.
    enemy->currentHealth = kTough;
    for (int i = 0; i < 20; ++i) hit->DamagedEnemy(body);
    EXPECT_TRUE(body->IsCrits);
    // 99.9 × 2.5 = 249.75 per hit, dealt as 249.
    EXPECT_FLOAT_EQ(Lost(enemy), 20 * 249);
}

TEST_F(SkillHitTest, KnockBackThrowsOrdinaryKindsAndLeavesTheHeavyOnesStanding) {
    struct Case {
        MonsterType kind;
        bool thrown;
    } cases[] = {{MonsterType::Farmer, true},        {MonsterType::Boss, false},
                 {MonsterType::Chicken, false},      {MonsterType::BarrelRoller, false},
                 {MonsterType::ShieldBearer, false}, {MonsterType::Thief, true}};
    float x = -12;
    for (const Case& c : cases) {
        SCOPED_TRACE(MonsterTypeName(c.kind));
        // No boss template yet: an ordinary body that counts as a boss is what the rule reads.
        EnemyBase* enemy = Spawn(c.kind == MonsterType::Boss ? MonsterType::Farmer : c.kind, {x, 0, 10});
        enemy->monsterType = c.kind;
        SkillDamage* hit = HitObject({x, 1, 8}, 10);
        hit->ForceFunction(enemy->enemyBodyCollider, 10);
        // The push shows in the velocity of the body parts after a physics step.
        Frames(1);
        EXPECT_EQ(Ragdolled(enemy), c.thrown);
        const Vec3 v = Hips(enemy)->velocity();
        if (c.thrown)
            EXPECT_GT(v.z, 6);  // away from the hit, which came from the character's side
        else
            EXPECT_LT(glm::length(Vec3(v.x, 0, v.z)), 0.5f);
        // Gives each enemy its own lane, so one thrown earlier doesn't lie in the way of the next.
        x += 4.5f;
    }
}

TEST_F(SkillHitTest, KnockUpLiftsAsWellAsPushes) {
    EnemyBase* enemy = Spawn(MonsterType::Farmer, {0, 0, 10});
    SkillDamage* hit = HitObject({0, 1, 8}, 10);
    hit->ForceUpFunction(enemy->enemyBodyCollider, 5);
    Frames(1);
    const Vec3 v = Hips(enemy)->velocity();
    EXPECT_GT(v.y, 2.5f);
    EXPECT_GT(v.z, 1);
}

TEST_F(SkillHitTest, SlowHoldsSeventyPercentForFourSeconds) {
    // Spawned chasing, because the fixture would otherwise stop the enemy and its speed is what
    // this test reads.
    EnemyBase* enemy = Spawn(MonsterType::Farmer, {0, 0, 10}, true);
    SkillDamage* hit = HitObject({0, 1, 8}, 10);
    const float base = enemy->movementSpeedBase;
    hit->SlowEnemy(enemy->enemyBodyCollider, SkillDamage::kSnowSlowPercent, SkillDamage::kSnowSlowSeconds);
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, 0.7f * base);
    // The two waits look at 3.9 s and 4.1 s, just before and just after the slow ends.
    Seconds(3.9f);
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, 0.7f * base);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, base);
}

TEST_F(SkillHitTest, TwoEnemiesInOneBurningPatchEachBurnAboutEveryQuarterSecond) {
    EnemyBase* a = Spawn(MonsterType::Farmer, {-0.8f, 0, 10});
    EnemyBase* b = Spawn(MonsterType::Farmer, {0.8f, 0, 10});
    HitObject<Patch>({0, 1, 10}, 1, 2);
    // 130 steps at 13 steps a tick make 10 ticks, and at 1 damage each the health lost is the
    // number of ticks. The bounds leave one tick either way for where the first one falls.
    Seconds(2.6f);
    // Period 0.25 s over 0.02 s steps: a tick every 13 steps, for each enemy inside.
    for (EnemyBase* enemy : {a, b}) {
        EXPECT_GE(Lost(enemy), 9);
        EXPECT_LE(Lost(enemy), 11);
    }
}
