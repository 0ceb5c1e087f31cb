/*
 * Takes one enemy through two lives from the same pool and checks that nothing of the first
 * reaches the second. The first life is scaled up, slowed and killed; the second must start with
 * the health and speed of the kind's asset.
 */
#include "EnemyFixture.h"

using namespace enemytest;

namespace {

// A farmer whose asset says 500 health, pooled two at a time.
const EnemyScriptable& FiveHundred() {
    // Static, so the asset outlives every enemy that keeps its address.
    static const EnemyScriptable info = [] {
        EnemyScriptable s = *content::EnemyKind(MonsterType::Farmer);
        s.maxHealthBase = 500;
        return s;
    }();
    return info;
}

const engine::Template& FiveHundredFarmer() {
    static const engine::Template t{"Farmer", [](engine::Transform* parent) {
                                        GameObject* go = content::EnemyTemplate(MonsterType::Farmer)->build(parent);
                                        auto* enemy = go->GetComponent<EnemyBase>();
                                        enemy->enemyInfo = &FiveHundred();
                                        // Init must follow the change of asset, or the farmer
                                        // would keep the values of its ordinary kind.
                                        enemy->Init();
                                        return go;
                                    }};
    return t;
}

class EnemyPoolLifeTest : public EnemyFixture {
protected:
    EnemyPoolLifeTest() : EnemyFixture({{"Farmer", &FiveHundredFarmer(), 1}}) {}

    EnemyBase* TakeOut(const Vec3& at) {
        GameObject* go = pool->SpawnEnemyFromPool("Farmer");
        if (!go) return nullptr;
        // Placed before it is switched on, so whatever runs on activation already sees the new
        // position.
        go->transform.SetPosition(at);
        go->SetActive(true);
        return go->GetComponent<EnemyBase>();
    }
};

}  // namespace

TEST_F(EnemyPoolLifeTest, EveryLifeStartsFromTheKindsAsset) {
    Frames(1);
    EnemyBase* enemy = TakeOut(Vec3(0, 0, 8));
    ASSERT_NE(enemy, nullptr);
    Frames(1);

    // Wave scaling raises this life only.
    enemy->UpdateMaxHealth(2);
    // An argument of 2 takes 500 to 700, and current health rises with the maximum.
    EXPECT_FLOAT_EQ(enemy->maxHealthBase, 700);
    EXPECT_FLOAT_EQ(enemy->currentHealth, 700);
    // Slowed for 4 s and killed after 1 s.
    enemy->UpdateSpeed(-0.3f, 4);
    Seconds(1);
    enemy->GetComponent<EnemyBodyCollider>()->TakeDamage(10000);
    Seconds(2.1f);
    ASSERT_FALSE(enemy->gameObject->activeSelf());

    EnemyBase* again = TakeOut(Vec3(0, 0, -8));
    ASSERT_EQ(again, enemy);  // the same body, back from its pool
    EXPECT_FALSE(again->isDead);
    EXPECT_FLOAT_EQ(again->maxHealthBase, 500);
    EXPECT_FLOAT_EQ(again->currentHealth, 500);
    EXPECT_FLOAT_EQ(again->currentMovementSpeed, again->movementSpeedBase);
    // The slow had 3 s left at death and about 0.9 s left when the body came out again. Waiting 4
    // s goes past that point, so an old timer that still touched the speed would show here.
    Seconds(4);
    EXPECT_FLOAT_EQ(again->currentMovementSpeed, again->movementSpeedBase);
    EXPECT_TRUE(again->cCollider->enabled());
    EXPECT_FALSE(again->enemyController->isStop);
}
