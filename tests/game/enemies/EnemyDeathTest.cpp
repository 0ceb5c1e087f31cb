// What a death leaves behind and how long the body stays: the gem, the pickup roll's drop, the
// kinds that leave at once and the bosses that always lie.
#include <array>

#include "EnemyFixture.h"

using namespace enemytest;

namespace {

class EnemyDeathTest : public EnemyFixture {
protected:
    // The one pickup on the field, or null.
    GameObject* ActivePickup() const {
        for (const char* tag : {"Coin10", "Coin100", "Magnet", "nuclearBomb", "Meat"}) {
            auto it = pool->poolItemDictionary.find(tag);
            if (it == pool->poolItemDictionary.end()) continue;
            for (const auto& r : it->second)
                if (r && r->activeSelf()) return r.Get();
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(EnemyDeathTest, TheGemLiesOnTheGroundUnderTheBodyAndAPickupBesideIt) {
    EnemyBase* enemy = Spawn(MonsterType::Farmer, Vec3(3, 0, 2));
    Frames(1);
    const Vec3 body = enemy->GetPosition();
    ASSERT_GT(body.y, 0.7f);  // the hips stand well above the gem's height
    enemy->GetComponent<EnemyBodyCollider>()->TakeDamage(enemy->maxHealthBase);
    ASSERT_EQ(GemCount(), 1);
    const Vec3 gem = gc->ObjectSpawnParrent->GetChild(0)->position();
    EXPECT_NEAR(gem.x, body.x, 1e-4f);
    EXPECT_FLOAT_EQ(gem.y, 0.5f);
    EXPECT_NEAR(gem.z, body.z, 1e-4f);

    // The roll gives a pickup about one death in forty; it lands a unit to the side of the body.
    GameObject* pickup = nullptr;
    Vec3 at;
    for (int i = 0; i < 2000 && !pickup; ++i) {
        at = enemy->GetPosition();
        enemy->DropItem();
        pickup = ActivePickup();
    }
    ASSERT_NE(pickup, nullptr);
    const Vec3 p = pickup->transform.position();
    EXPECT_NEAR(p.x, at.x + 1, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_NEAR(p.z, at.z, 1e-4f);
}

TEST_F(EnemyDeathTest, SomeKindsLeaveAtOnceOthersLieTwoSecondsAndABossAlwaysLies) {
    EnemyScriptable bossInfo = *content::EnemyKind(MonsterType::Barbarian);
    bossInfo.monsterType = MonsterType::Boss;
    struct Case {
        MonsterType kind;
        bool boss;
        bool delayAsked;  // a killing hit asks for the wait, a blast does not
        bool lies;
    };
    const std::array<Case, 6> cases = {{
        {MonsterType::Chicken, false, true, false},
        {MonsterType::BarrelRoller, false, true, false},
        {MonsterType::ShieldBearer, false, true, false},
        {MonsterType::Farmer, false, true, true},
        {MonsterType::Farmer, false, false, false},
        {MonsterType::Barbarian, true, false, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MonsterTypeName(c.kind)) + (c.boss ? " as a boss" : "") +
                     (c.delayAsked ? " by a hit" : " by a blast"));
        EnemyBase* enemy = Spawn(c.kind, Vec3(4, 0, 0));
        if (c.boss) {
            enemy->enemyInfo = &bossInfo;
            enemy->Init();
        }
        Frames(1);
        enemy->Dead(c.delayAsked);
        Frames(1);
        EXPECT_EQ(enemy->gameObject->activeSelf(), c.lies);
        Seconds(1.8f);
        EXPECT_EQ(enemy->gameObject->activeSelf(), c.lies);
        Seconds(0.3f);
        EXPECT_FALSE(enemy->gameObject->activeSelf());
        waves->EnemyList.clear();
    }
}
