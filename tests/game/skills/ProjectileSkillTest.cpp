/*
 * Plays the thrown knives and the shuriken in a simulated scene and checks where they fly, whom
 * they hurt and when they retire. A test places its enemies, then fires either through OpenTo or
 * by handing a manager its record and calling it directly. After stepping time it reads the
 * outcome from the active pooled objects and from what the enemies have lost. The knife tests that
 * need a target wait for the character's search before firing, because the aim depends on it.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "SkillFixture.h"
#include "game/skills/Blade.h"
#include "game/skills/M_Blade.h"
#include "game/skills/M_Shuriken.h"

using namespace skilltest;

namespace {

class ProjectileSkillTest : public SkillFixture {
protected:
    // Lets the character's 0.3 s search pick up the enemies spawned so far.
    void FindTargets() { Seconds(0.35f); }
    // Yaw of a flat direction in degrees, 0 along +Z, turning toward +X.
    static float Yaw(const Vec3& d) {
        // atan2 gives -180 to 180, so negative angles are lifted by a full turn: (-1, 0, 0) gives
        // -90 and comes back as 270. That lets the yaws of a star be sorted from 0 upward.
        float a = std::atan2(d.x, d.z) * engine::math::kRad2Deg;
        return a < 0 ? a + 360 : a;
    }
};

}  // namespace

TEST_F(ProjectileSkillTest, KnivesGoOneByOneAtTheNearestEnemy) {
    // The far enemy is about 10.8 units from the origin and the near one about 7.1. The far one is
    // spawned first, so spawn order alone cannot explain the choice of target.
    EnemyBase* far = Spawn(MonsterType::Farmer, {6, 0, 9});
    EnemyBase* near = Spawn(MonsterType::Farmer, {-5, 0, 5});
    FindTargets();
    ASSERT_EQ(character->Target, near->transform());

    SkillRef level3 = OpenTo(SkillName::Blade, 3);
    Frames(1);
    auto knives = ActiveHits(M_Blade::kPoolKey);
    ASSERT_EQ(knives.size(), 1u);
    // Knives aim one unit above the enemy's position, not at its feet. A dot product above 0.999
    // allows an error of roughly 2.5 degrees.
    const Vec3 aim = near->transform()->position() + Vec3(0, 1, 0) - knives[0]->transform.position();
    EXPECT_GT(glm::dot(knives[0]->transform.forward(), glm::normalize(aim)), 0.999f);
    Seconds(0.25f);
    EXPECT_EQ(ActiveHits(M_Blade::kPoolKey).size(), 2u);

    // Each knife stops at its first enemy: one whole hit each, the far one untouched.
    Seconds(2);
    EXPECT_FLOAT_EQ(Lost(near), 3 * level3->damage);
    EXPECT_FLOAT_EQ(Lost(far), 0);
    EXPECT_TRUE(ActiveHits(M_Blade::kPoolKey).empty());
}

TEST_F(ProjectileSkillTest, AKnifeHidesItsGlintOnEveryKindButBossesAndChickens) {
    struct Case {
        MonsterType kind;
        bool moved;
    } cases[] = {{MonsterType::Farmer, true}, {MonsterType::Chicken, false}, {MonsterType::Boss, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MonsterTypeName(c.kind));
        // The boss row spawns a Farmer and only relabels it, so the knife meets an ordinary body
        // and the result depends on monsterType alone.
        EnemyBase* enemy = Spawn(c.kind == MonsterType::Boss ? MonsterType::Farmer : c.kind, {0, 0, 5});
        enemy->monsterType = c.kind;
        FindTargets();
        GameObject* knife = skillPools->SpawnFromPool(M_Blade::kPoolKey);
        ASSERT_NE(knife, nullptr);
        knife->SetActive(false);
        // The manager hands out the same free knife again.
        Manager<M_Blade>()->Info = data->dictSkillInit[SkillName::Blade];
        Manager<M_Blade>()->ThrowOne();
        ASSERT_TRUE(knife->activeSelf());
        Seconds(1.5f);
        EXPECT_FALSE(knife->activeSelf());
        EXPECT_FLOAT_EQ(Lost(enemy), 110);
        // Child 1 is the glint: it goes inactive for the Farmer and stays active for the other two
        // kinds.
        EXPECT_EQ(knife->transform.GetChild(1)->gameObject->activeSelf(), !c.moved);
        const bool atStuckPoint =
            glm::length(knife->transform.localPosition() - Vec3(Blade::kStuckX, 0, 0)) < 1e-4f;
        EXPECT_EQ(atStuckPoint, c.moved);
        // All three rows use the same spot. The old enemy has to leave the scene, the wave list
        // and the character's target, or the next knife could still be aimed at it.
        enemy->gameObject->SetActive(false);
        waves->RemoveEnemyFromList(enemy->transform());
        character->Target = nullptr;
    }
}

TEST_F(ProjectileSkillTest, WithoutEnemiesKnivesFlyTheCharactersWayAndRetireAtTheEnd) {
    // A quarter turn makes the character face +X, so a knife flying along the default +Z would
    // fail the check.
    character->playerSelf->SetRotation(engine::math::Euler(0, 90, 0));
    OpenTo(SkillName::Blade, 1);
    Frames(1);
    auto knives = ActiveHits(M_Blade::kPoolKey);
    ASSERT_EQ(knives.size(), 1u);
    EXPECT_GT(glm::dot(knives[0]->transform.forward(), Vec3(1, 0, 0)), 0.999f);
    const Vec3 start = knives[0]->transform.position();
    // The two waits bracket the lifetime: still active at about 7.9 s with the whole distance
    // covered, gone by about 8.2 s.
    Seconds(7.9f);
    ASSERT_TRUE(knives[0]->activeSelf());
    EXPECT_NEAR(glm::distance(knives[0]->transform.position(), start), M_Blade::kFlightDistance, 0.5f);
    Seconds(0.3f);
    EXPECT_FALSE(knives[0]->activeSelf());
}

TEST_F(ProjectileSkillTest, ShurikenFormAStarOfEqualAnglesFixedInTheWorld) {
    // The star ignores the character's facing and any target.
    character->playerSelf->SetRotation(engine::math::Euler(0, 33, 0));
    // The spacing is 360 divided by the count, for example 360 / 5 = 72.
    struct Case {
        int level, count, spacing;
    } cases[] = {{1, 3, 120}, {2, 4, 90}, {3, 5, 72}, {4, 6, 60}, {5, 8, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SkillRef rec = data->dictSkillInit[SkillName::Shuriken];
        for (const SkillRef& s : data->dictSkillExits[SkillName::Shuriken])
            if (s->level == c.level) rec = s;
        auto* manager = Manager<M_Shuriken>();
        manager->Info = rec;
        manager->SpawnSkill();
        Frames(1);
        auto stars = ActiveHits(M_Shuriken::kPoolKey);
        ASSERT_EQ(static_cast<int>(stars.size()), c.count);
        std::vector<float> yaws;
        for (GameObject* s : stars) yaws.push_back(Yaw(s->transform.forward()));
        // Active objects need not come in angle order, so neighbours can be compared only after
        // sorting. Checking the inner gaps is enough: eight stars give 7 * 45 = 315, which leaves
        // 45 for the gap back to the first.
        std::sort(yaws.begin(), yaws.end());
        EXPECT_NEAR(yaws.front(), 0, 0.01f);
        for (size_t i = 1; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i] - yaws[i - 1], c.spacing, 0.01f);
        // Each retires after 4 s, wherever it has got to.
        Seconds(3.9f);
        EXPECT_EQ(static_cast<int>(ActiveHits(M_Shuriken::kPoolKey).size()), c.count);
        // The volley must be gone before the next row, since ActiveHits would count leftovers
        // together with the new stars.
        Seconds(0.2f);
        EXPECT_TRUE(ActiveHits(M_Shuriken::kPoolKey).empty());
    }
}

TEST_F(ProjectileSkillTest, AShurikenHitsEveryEnemyOnItsWayOnce) {
    // Level 1 throws three: one straight along +Z, through both enemies.
    EnemyBase* first = Spawn(MonsterType::Farmer, {0, 0, 3});
    EnemyBase* second = Spawn(MonsterType::Farmer, {0, 0, 7});
    // The three throws go at 0, 120 and 240 degrees. This enemy stands at 270, about 3.5 units off
    // the nearest path.
    EnemyBase* aside = Spawn(MonsterType::Farmer, {-7, 0, 0});
    SkillRef level1 = OpenTo(SkillName::Shuriken, 1);
    Seconds(3);
    EXPECT_FLOAT_EQ(Lost(first), level1->damage);
    EXPECT_FLOAT_EQ(Lost(second), level1->damage);
    EXPECT_FLOAT_EQ(Lost(aside), 0);
}
