/*
 * Checks the nova's single blast and the ring of circling rocks against real enemies, by the
 * health they lose and the state of their bodies. Each test opens a skill to a level, steps frames
 * and places enemies by hand, so that contact happens at a chosen moment. The rock tests count the
 * active rocks to see one break and come back, and measure their angles to see that the ring stays
 * even.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "SkillFixture.h"
#include "game/skills/M_Nova.h"
#include "game/skills/M_Rock.h"
#include "game/skills/Nova.h"
#include "game/skills/Rock.h"

using namespace skilltest;

namespace {

class AreaSkillTest : public SkillFixture {
protected:
    // A ragdoll's parts are simulated, so the first part no longer being kinematic stands for the
    // whole body.
    static bool Ragdolled(const EnemyBase* enemy) {
        return !enemy->enemyBodyCollider->ListRbPart.front()->isKinematic();
    }
    std::vector<engine::Transform*> RocksOut() const {
        std::vector<engine::Transform*> out;
        for (engine::Transform* r : Manager<M_Rock>()->Rocks)
            if (r->gameObject->activeSelf()) out.push_back(r);
        return out;
    }
    // A standing enemy brought straight to a point, after its spawn settled.
    static EnemyBase* StepIn(EnemyBase* enemy, const Vec3& at) {
        enemy->transform()->SetPosition(at);
        return enemy;
    }
    // Steps until a rock has broken (at most `limit` steps); whether one did.
    bool UntilARockBreaks(size_t out, int limit = 100) {
        for (int i = 0; i < limit && RocksOut().size() == out; ++i) Frames(1);
        return RocksOut().size() < out;
    }
    // Angle about the vertical axis from +z, brought into 0 to 360 so that angles can be sorted:
    // +x gives 90, and -x gives -90, which becomes 270.
    static float Yaw(const Vec3& d) {
        float a = std::atan2(d.x, d.z) * engine::math::kRad2Deg;
        return a < 0 ? a + 360 : a;
    }
};

}  // namespace

TEST_F(AreaSkillTest, ANovaHitsAndThrowsEveryoneInsideOnceAndNobodyAfterItsWindow) {
    std::vector<EnemyBase*> inside;
    for (int i = 0; i < 3; ++i) {
        // 2.1 radians is about 120 degrees, so the three stand evenly around the player.
        const float a = 2.1f * static_cast<float>(i);
        inside.push_back(Spawn(MonsterType::Farmer, {2.2f * std::sin(a), 0, 2.2f * std::cos(a)}));
    }
    EnemyBase* outside = Spawn(MonsterType::Farmer, {0, 0, -7});
    EnemyBase* late = Spawn(MonsterType::Farmer, {7, 0, 0});
    SkillRef level1 = OpenTo(SkillName::Nova, 1);
    Frames(2);
    for (EnemyBase* enemy : inside) {
        EXPECT_FLOAT_EQ(Lost(enemy), level1->damage);
        EXPECT_TRUE(Ragdolled(enemy));
    }
    EXPECT_FLOAT_EQ(Lost(outside), 0);

    // Walking in after the 0.2 s window is safe; the ring goes 2 s later.
    Seconds(0.3f);
    late->transform()->SetPosition({2, 0, 0});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Lost(late), 0);
    auto* nova = Manager<M_Nova>();
    EXPECT_TRUE(nova->SkillOb->gameObject->activeSelf());
    Seconds(1.5f);
    EXPECT_FALSE(nova->SkillOb->gameObject->activeSelf());
    for (EnemyBase* enemy : inside) EXPECT_FLOAT_EQ(Lost(enemy), level1->damage);
}

TEST_F(AreaSkillTest, TheNovaReachesAsFarAsItsRangeScaledRing) {
    // The ring grows by 5 % of its own size at each blast, and with the range bonus.
    struct Case {
        float range;
        bool reached;
    } cases[] = {{0, false}, {0.2f, true}};
    // Without a bonus the ring scales to 1 + 0.05 = 1.05 and falls short; with 0.2 it scales to
    // 1.25 and reaches.
    const float edge = content::kNovaRadius * 1.15f;  // beyond 1.05 × the radius, within 1.25 ×
    float x = -9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        character->SkillRange = c.range;
        EnemyBase* enemy = Spawn(MonsterType::ShieldBearer, {0, 0, 0});
        // The capsule's near side on the ring's edge.
        enemy->transform()->SetPosition({x, 0, 0});
        // The 0.35 is the enemy capsule's radius, so its near side lies exactly one edge length
        // from the player.
        character->playerSelf->SetPosition({x - edge - 0.35f, 0, 0});
        auto* nova = Manager<M_Nova>();
        // The skill is opened in the first round only; the second fires the same level again
        // through the cleared cooldown.
        if (!nova->IsStartSkill) OpenTo(SkillName::Nova, 1);
        nova->currentTimeCooldown = 0;
        Frames(3);
        EXPECT_NEAR(nova->SkillOb->localScale().x, 1 + c.range + M_Nova::kGrowth, 1e-4f);
        EXPECT_EQ(Lost(enemy) > 0, c.reached);
        // Moves the next round 18 units on, out of reach of the first enemy.
        x += 18;
    }
}

TEST_F(AreaSkillTest, RocksCircleEvenlyBreakOnAnEnemyAndComeBackAfterTheCooldown) {
    OpenTo(SkillName::RockFlyAround, 3);
    Frames(1);
    auto rocks = RocksOut();
    ASSERT_EQ(rocks.size(), 4u);
    auto* manager = Manager<M_Rock>();
    const Vec3 centre = manager->transform()->position();
    std::vector<float> yaws;
    for (engine::Transform* r : rocks) {
        EXPECT_NEAR(glm::distance(r->position(), centre), 1, 1e-3f);
        yaws.push_back(Yaw(r->position() - centre));
    }
    std::sort(yaws.begin(), yaws.end());
    // Four rocks share 360 degrees, so neighbours in sorted order are 90 apart.
    for (size_t i = 1; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i] - yaws[i - 1], 90, 0.5f);
    // The ring turns once a second.
    const Vec3 before = rocks[0]->position() - centre;
    Seconds(0.25f);
    const Vec3 after = rocks[0]->position() - manager->transform()->position();
    // A quarter of a second is a quarter turn, so the two directions are at right angles and their
    // dot product is near 0; the tolerance allows about 9 degrees.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(before), glm::normalize(after))), 0, 0.15f);

    // An enemy at the ring's radius: the first rock to reach it breaks with two hits.
    EnemyBase* enemy = StepIn(Spawn(MonsterType::ShieldBearer, {0, 0, 8}), {0, 0, 1.05f});
    ASSERT_TRUE(UntilARockBreaks(4));
    EXPECT_FLOAT_EQ(Lost(enemy), 2 * 150);
    EXPECT_EQ(RocksOut().size(), 3u);
    // Taken away so that it breaks no more rocks during the wait.
    enemy->gameObject->SetActive(false);

    // Level 3 comes back after 3 s, in its place on the ring.
    Seconds(2.9f);
    EXPECT_EQ(RocksOut().size(), 3u);
    Seconds(0.2f);
    ASSERT_EQ(RocksOut().size(), 4u);
    yaws.clear();
    for (engine::Transform* r : RocksOut())
        yaws.push_back(Yaw(r->position() - manager->transform()->position()));
    std::sort(yaws.begin(), yaws.end());
    for (size_t i = 1; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i] - yaws[i - 1], 90, 0.5f);
}

TEST_F(AreaSkillTest, ALevelUpLeavesTheRocksUnboostedUntilOneBreaks) {
    // A boost of 0.5 makes boosted damage 1.5 times the level's, easy to tell from the plain
    // value.
    character->DMGBoost = 0.5f;
    OpenTo(SkillName::RockFlyAround, 1);
    Frames(1);
    auto damageOf = [](engine::Transform* r) { return r->gameObject->GetComponent<Rock>()->Damage; };
    for (engine::Transform* r : RocksOut()) EXPECT_FLOAT_EQ(damageOf(r), 150);
    SkillRef level2 = OpenTo(SkillName::RockFlyAround, 2);
    ASSERT_EQ(RocksOut().size(), 3u);
    for (engine::Transform* r : RocksOut()) EXPECT_FLOAT_EQ(damageOf(r), level2->damage);

    EnemyBase* enemy = StepIn(Spawn(MonsterType::ShieldBearer, {0, 0, 8}), {0, 0, 1.05f});
    ASSERT_TRUE(UntilARockBreaks(3));
    // The breaking rock still deals its unboosted damage twice; the boost shows on the remaining
    // rocks only afterwards.
    EXPECT_FLOAT_EQ(Lost(enemy), 2 * level2->damage);
    for (engine::Transform* r : RocksOut()) EXPECT_FLOAT_EQ(damageOf(r), level2->damage * 1.5f);
}
