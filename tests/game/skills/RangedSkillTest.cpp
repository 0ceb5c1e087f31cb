/*
 * Exercises seven ranged skills in a simulated scene: boomerang, lightning chain, thrown cask,
 * cask rain, bouncing ball, rolling bomb and snakes. Broad tests open skills through OpenTo, while
 * the narrower ones mostly use Ready to load a manager with a level's record and then call
 * SpawnSkill or take an object from the pool themselves. Several tests then move the object by
 * hand, so that a contact happens at a known place and time. Results are read from the active
 * pooled objects, the managers' own counters and the damage the enemies have taken. Checks on
 * lifetimes usually come in pairs, one just before the expected end and one just after.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "SkillFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/skills/Barrel.h"
#include "game/skills/Bomerang.h"
#include "game/skills/BoulderCrush.h"
#include "game/skills/BouncingBall.h"
#include "game/skills/BouncingBomb.h"
#include "game/skills/LightningString.h"
#include "game/skills/M_Barrel.h"
#include "game/skills/M_Bomerang.h"
#include "game/skills/M_BoulderCrush.h"
#include "game/skills/M_BouncingBall.h"
#include "game/skills/M_BouncingBomb.h"
#include "game/skills/M_LightningString.h"
#include "game/skills/M_SnakeRelease.h"
#include "game/skills/SkillNameText.h"
#include "game/skills/SnakeRelease.h"

using namespace skilltest;

namespace {

class RangedSkillTest : public SkillFixture {
protected:
    void FindTargets() { Seconds(0.35f); }
    std::vector<EnemyBase*> Ring(int n, float radius, bool chase = false) {
        std::vector<EnemyBase*> out;
        for (int i = 0; i < n; ++i) {
            // 6.2832 is a full turn in radians. The ring starts at +Z and turns toward +X, so with
            // n = 4 the second enemy stands at about (radius, 0, 0).
            const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(n);
            out.push_back(Spawn(MonsterType::Farmer, {radius * std::sin(a), 0, radius * std::cos(a)}, chase));
        }
        return out;
    }
    // Judges the whole body by its first part: once that part is no longer kinematic, physics
    // moves it and the enemy counts as thrown. The part list must not be empty.
    static bool Ragdolled(const EnemyBase* enemy) {
        return !enemy->enemyBodyCollider->ListRbPart.front()->isKinematic();
    }
    // Starts from the skill's initial record and replaces it when a listed one has the wanted
    // level. A level found nowhere therefore gives the initial record, not an error.
    SkillRef Level(SkillName name, int level) {
        SkillRef rec = data->dictSkillInit[name];
        for (const SkillRef& s : data->dictSkillExits[name])
            if (s->level == level) rec = s;
        return rec;
    }
    // Activates the manager and loads the record without calling SpawnSkill, so the test chooses
    // when to fire or places a pooled object itself. Info has to be set before either, since
    // damage and quantity come from it.
    template <class T>
    T* Ready(SkillName name, int level) {
        T* m = Manager<T>();
        m->gameObject->SetActive(true);
        m->Info = Level(name, level);
        return m;
    }
    static float TotalLost(const std::vector<EnemyBase*>& enemies) {
        float sum = 0;
        for (const EnemyBase* e : enemies) sum += Lost(e);
        return sum;
    }
};

const SkillName kRanged[] = {SkillName::Boomerang,    SkillName::LightningString, SkillName::Barrel,
                             SkillName::BoulderCrush, SkillName::BouncingBall,    SkillName::BouncingBomb,
                             SkillName::SnakeRelease};

}  // namespace

TEST_F(RangedSkillTest, EverySkillFiresAtLevelFiveIntoACrowdWithoutMissingPools) {
    std::vector<EnemyBase*> crowd = Ring(12, 3.5f, true);
    for (EnemyBase* e : Ring(8, 6, true)) crowd.push_back(e);
    FindTargets();
    // The capture has to exist before the first skill opens, or messages logged while opening
    // would be missed.
    engine::LogCapture log;
    for (SkillName name : kRanged) {
        SCOPED_TRACE(SkillNameText(name));
        ASSERT_TRUE(controller->HasManager(name));
        OpenTo(name, 5);
    }
    Seconds(12);
    EXPECT_GT(TotalLost(crowd), 0);
    // This text must match the logged message letter for letter. If the message is reworded, the
    // check goes on passing without testing anything.
    EXPECT_FALSE(log.Contains(" dont exits!"));
}

TEST_F(RangedSkillTest, EachLevelFiresWhatItsTableSaysOnItsCooldown) {
    struct Case {
        SkillName name;
        const char* key;  // pooled hit objects counted after the first firing; null: none
    } cases[] = {{SkillName::Barrel, M_Barrel::kPoolKey},
                 {SkillName::BoulderCrush, M_BoulderCrush::kPoolKey},
                 {SkillName::BouncingBall, M_BouncingBall::kPoolKey},
                 {SkillName::SnakeRelease, M_SnakeRelease::kPoolKey},
                 {SkillName::Boomerang, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SkillNameText(c.name));
        SkillRef rec = OpenTo(c.name, 5);
        Frames(1);
        SkillBase* manager = nullptr;
        // The rows have different manager types, so the manager is found through the base class by
        // its skill name.
        for (SkillBase* m : controller->listSkills)
            if (m->skillName == c.name) manager = m;
        ASSERT_NE(manager, nullptr);
        EXPECT_FLOAT_EQ(manager->timeCooldown, rec->cooldownTime);
        int out = 0;
        if (c.key) {
            out = static_cast<int>(ActiveHits(c.key).size());
        } else {
            // Boomerangs have no pool key in this table; they are counted from the manager's own
            // list, where idle ones are inactive.
            for (Bomerang* b : Manager<M_Bomerang>()->boomerangs) out += b->gameObject->activeSelf() ? 1 : 0;
        }
        // The ball and the cask come one a firing; the others as many as the level's quantity.
        const int expected =
            c.name == SkillName::Barrel || c.name == SkillName::BouncingBall ? 1 : rec->quantity;
        EXPECT_EQ(out, expected);
        if (c.name == SkillName::BouncingBall) {
            auto* ball = ActiveHits(c.key).front()->GetComponent<BouncingBall>();
            // For the ball, quantity is the number of bounces it may make, not the number of
            // balls.
            EXPECT_EQ(ball->countBounce, rec->quantity);
            EXPECT_FLOAT_EQ(ball->Damage, rec->damage);
        }
        manager->gameObject->SetActive(false);
    }
}

TEST_F(RangedSkillTest, ABoomerangFliesItsCircleOutPastSixUnitsAndIsCaughtBack) {
    // Each Index throws its own way: forward, right, left, back.
    const Vec3 ways[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}};
    auto* manager = Ready<M_Bomerang>(SkillName::Boomerang, 5);
    // Positions are recorded right after the firing and compared one frame later, so the
    // difference is the very first step of the flight. The ways table has four entries, so the
    // manager may hold at most four boomerangs here.
    manager->SpawnSkill();
    std::vector<Vec3> before;
    for (Bomerang* b : manager->boomerangs) before.push_back(b->transform()->position());
    Frames(1);
    for (size_t i = 0; i < manager->boomerangs.size(); ++i) {
        const Vec3 moved = manager->boomerangs[i]->transform()->position() - before[i];
        EXPECT_GT(glm::dot(glm::normalize(moved), ways[i]), 0.99f) << i;
    }
    Bomerang* b = manager->boomerangs.front();
    float farthest = 0;
    // Starts at 1 because one frame of the flight has already run above.
    int steps = 1;
    // The limit of 400 keeps a boomerang that is never caught from hanging the test; the
    // activeSelf check after the loop then fails.
    while (b->gameObject->activeSelf() && steps < 400) {
        Vec3 d = b->transform()->position() - character->playerSelf->position();
        // Distance is measured on the ground plane, otherwise the height of the flight would add
        // to it.
        d.y = 0;
        farthest = std::max(farthest, glm::length(d));
        Frames(1);
        ++steps;
    }
    EXPECT_FALSE(b->gameObject->activeSelf());
    EXPECT_GT(farthest, Bomerang::kReturnDistance);
    // 360 degrees at 3 a step is 120 steps round; it is caught 1.2 units (7 steps) short of that.
    EXPECT_GE(steps, 108);
    EXPECT_LE(steps, 120);
    EXPECT_FALSE(b->IsBack);
}

TEST_F(RangedSkillTest, ABoomerangHitsEachEnemyOnItsPathOncePerThrowAndAFiringRecallsIt) {
    std::vector<EnemyBase*> crowd = Ring(16, 3);
    SkillRef level1 = OpenTo(SkillName::Boomerang, 1);
    auto* manager = Manager<M_Bomerang>();
    Seconds(2.2f);
    // A circle of about three units from the character crosses the ring twice.
    int hit = 0;
    for (EnemyBase* enemy : crowd) {
        // Exactly nothing or exactly one hit is allowed. An enemy touched on the way out and again
        // on the way back would show twice the damage and fail.
        EXPECT_TRUE(Lost(enemy) == 0 || Lost(enemy) == level1->damage) << Lost(enemy);
        hit += Lost(enemy) > 0 ? 1 : 0;
    }
    EXPECT_GE(hit, 2);
    // Still out when the next firing comes: it starts its throw again from where it is.
    manager->SpawnSkill();
    Frames(1);
    // The second firing reuses the boomerang already in flight. Taking the idle second one instead
    // would make the next check fail.
    EXPECT_TRUE(manager->boomerangs.front()->gameObject->activeSelf());
    EXPECT_FALSE(manager->boomerangs[1]->gameObject->activeSelf());
}

TEST_F(RangedSkillTest, TheChainStrikesEachNearEnemyOnceAndWaitsThroughEmptySteps) {
    // Spawned farthest first, so the character's near list takes all three (each was the nearest
    // so far when scanned); the one 12 units out is past the chain's reach.
    EnemyBase* far = Spawn(MonsterType::Farmer, {0, 0, -12});
    EnemyBase* b = Spawn(MonsterType::Farmer, {3, 0, 6});
    EnemyBase* a = Spawn(MonsterType::Farmer, {0, 0, 4});
    FindTargets();
    ASSERT_EQ(waves->listEnemyNear.size(), 3u);
    auto* manager = Ready<M_LightningString>(SkillName::LightningString, 5);
    ASSERT_EQ(manager->Info->quantity, 5);
    // The manager's own list keeps only the two enemies within reach. The strikes follow list
    // order, not distance: b is struck first and the nearer a last, which is why the chain's start
    // ends up at a.
    manager->SpawnSkill();
    ASSERT_EQ(manager->listEnemyNear.size(), 2u);
    Frames(2);
    EXPECT_EQ(ActiveHits(M_LightningString::kStrikeKey).size(), 1u);
    EXPECT_EQ(ActiveHits(M_LightningString::kBoltKey).size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(ActiveHits(M_LightningString::kStrikeKey).size(), 2u);
    // Three more steps find no enemy and strike nothing.
    Seconds(0.7f);
    // Only about 0.9 s have passed and a strike lasts a second, so both are still active and an
    // extra one would be counted too.
    EXPECT_EQ(ActiveHits(M_LightningString::kStrikeKey).size(), 2u);
    const float hit = manager->Info->damage;
    EXPECT_FLOAT_EQ(Lost(a), hit);
    EXPECT_FLOAT_EQ(Lost(b), hit);
    EXPECT_FLOAT_EQ(Lost(far), 0);
    // The chain ends at the last enemy struck.
    EXPECT_NEAR(glm::distance(manager->start, a->transform()->position()), 0, 0.3f);
    // The strikes fade after their second, the bolts sooner.
    Seconds(0.6f);
    EXPECT_TRUE(ActiveHits(M_LightningString::kStrikeKey).empty());
    EXPECT_TRUE(ActiveHits(M_LightningString::kBoltKey).empty());
}

TEST_F(RangedSkillTest, AStrikeHurtsOnlyTheFirstEnemyInItsBox) {
    // Two enemies side by side, both inside the strike box.
    EnemyBase* one = Spawn(MonsterType::Farmer, {0, 0, 5});
    EnemyBase* two = Spawn(MonsterType::Farmer, {0.3f, 0, 5});
    auto* manager = Ready<M_LightningString>(SkillName::LightningString, 1);
    // Taking the strike straight from the pool leaves out the chain, so the single box is tested
    // on its own, midway between the two enemies.
    engine::Transform* strike = manager->InstanceSkillFromPool(M_LightningString::kStrikeKey);
    ASSERT_NE(strike, nullptr);
    strike->SetPosition({0.15f, 1, 5});
    Frames(3);
    // Which enemy the box meets first is left open, so the sum is checked: one hit in total, where
    // striking both would give double.
    EXPECT_FLOAT_EQ(Lost(one) + Lost(two), manager->Info->damage);
}

TEST_F(RangedSkillTest, ACaskGoesOffOnTheGroundAndItsBlastHitsTheWholeCrowdOnce) {
    // The crowd stands around a point 10 units off; one enemy stands well outside the blast.
    const Vec3 spot(10, 0, 0);
    std::vector<EnemyBase*> crowd;
    for (int i = 0; i < 6; ++i) {
        // 1.047 radians is 60 degrees, so the six stand evenly at 1.6 units from the spot.
        const float a = 1.047f * static_cast<float>(i);
        crowd.push_back(Spawn(MonsterType::Farmer, spot + Vec3(1.6f * std::sin(a), 0, 1.6f * std::cos(a))));
    }
    EnemyBase* outside = Spawn(MonsterType::Farmer, spot + Vec3(0, 0, 6));
    auto* manager = Ready<M_Barrel>(SkillName::Barrel, 5);
    manager->SpawnSkill();
    auto casks = ActiveHits(M_Barrel::kPoolKey);
    ASSERT_EQ(casks.size(), 1u);
    // Its throw is redirected onto the spot: it lands there on the ground, between the enemies.
    engine::Tweens::Kill(&casks[0]->transform);
    // The move works only after the tween has been killed; a running tween would go on writing its
    // own path over this position.
    casks[0]->transform.SetPosition(spot + Vec3(0, 0.3f, 0));
    auto* cask = casks[0]->GetComponent<Barrel>();
    // Contact may take a frame or two to register, so up to three are allowed and the loop stops
    // as soon as the cask has gone off.
    for (int i = 0; i < 3 && !cask->Exploded(); ++i) Frames(1);
    ASSERT_TRUE(cask->Exploded());
    Seconds(0.2f);
    EXPECT_FALSE(casks[0]->activeSelf());
    for (EnemyBase* enemy : crowd) EXPECT_FLOAT_EQ(Lost(enemy), manager->Info->damage);
    EXPECT_FLOAT_EQ(Lost(outside), 0);
}

TEST_F(RangedSkillTest, AThrownCaskFliesInFromTheLeftAndBurstsWithinItsFlight) {
    auto* manager = Ready<M_Barrel>(SkillName::Barrel, 1);
    manager->SpawnSkill();
    GameObject* cask = ActiveHits(M_Barrel::kPoolKey).front();
    // Left means toward -X here: the cask starts more than 15 units to that side of the manager.
    EXPECT_LT(cask->transform.position().x, manager->transform()->position().x - 15);
    Seconds(0.6f);
    EXPECT_TRUE(cask->GetComponent<Barrel>()->Exploded());
    Seconds(0.3f);
    EXPECT_FALSE(cask->activeSelf());
}

TEST_F(RangedSkillTest, AFallingCaskCountsOnlyItsFirstContact) {
    struct Case {
        const char* what;
        bool onEnemy;
    } cases[] = {{"lands on an enemy", true}, {"lands on the ground first", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The enemy is spawned at x = 6 in both rows. The second cask comes down at x = -6, 12
        // units away, so its first contact can only be the ground.
        const Vec3 at(c.onEnemy ? 6.0f : -6.0f, 0, 0);
        EnemyBase* enemy = Spawn(MonsterType::Farmer, {6, 0, 0});
        auto* manager = Ready<M_BoulderCrush>(SkillName::BoulderCrush, 1);
        engine::Transform* cask = manager->InstanceSkillFromPool(M_BoulderCrush::kPoolKey);
        ASSERT_NE(cask, nullptr);
        // From one unit up the cask begins at body height and meets the enemy first; from 0.2 it
        // is almost on the ground.
        cask->SetPosition(at + Vec3(0, c.onEnemy ? 1.0f : 0.2f, 0));
        Frames(2);
        EXPECT_TRUE(cask->gameObject->GetComponent<BoulderCrush>()->Landed());
        // Walked into afterwards, the burst cask hurts nobody.
        enemy->transform()->SetPosition(at);
        Seconds(0.1f);
        EXPECT_FLOAT_EQ(Lost(enemy), c.onEnemy ? manager->Info->damage : 0);
        Seconds(0.15f);
        EXPECT_FALSE(cask->gameObject->activeSelf());
        // The next row spawns a new enemy at the same spot, so this one has to go.
        enemy->gameObject->SetActive(false);
    }
}

TEST_F(RangedSkillTest, RainCasksFallFromHighAboveOneAfterTheOtherAndAllBurst) {
    auto* manager = Ready<M_BoulderCrush>(SkillName::BoulderCrush, 1);
    manager->SpawnSkill();
    auto casks = ActiveHits(M_BoulderCrush::kPoolKey);
    ASSERT_EQ(casks.size(), 8u);
    const float base = manager->transform()->position().y;
    std::vector<float> heights;
    for (GameObject* c : casks) heights.push_back(c->transform.position().y - base);
    // Sorting makes the check independent of pool order. Cask i should then hang i height steps
    // above the lowest, all measured from the manager's own height.
    std::sort(heights.begin(), heights.end());
    for (size_t i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i],
                    M_BoulderCrush::kStartHeight + M_BoulderCrush::kHeightStep * static_cast<float>(i),
                    0.01f);
    // Long enough for the highest of the eight to fall, burst and return to the pool.
    Seconds(1.6f);
    EXPECT_TRUE(ActiveHits(M_BoulderCrush::kPoolKey).empty());
}

TEST_F(RangedSkillTest, ABallIsLobbedAtTheTargetAndHopsUntilItsBouncesAreSpent) {
    EnemyBase* target = Spawn(MonsterType::Farmer, {0, 0, 14});
    FindTargets();
    ASSERT_EQ(character->Target, target->transform());
    auto* manager = Ready<M_BouncingBall>(SkillName::BouncingBall, 1);
    manager->SpawnSkill();
    GameObject* go = ActiveHits(M_BouncingBall::kPoolKey).front();
    auto* ball = go->GetComponent<BouncingBall>();
    // The ball leaves as a trigger, which overlaps things without pushing them, and turns solid
    // within the first fifth of a second.
    EXPECT_TRUE(ball->sphereCollider->isTrigger());
    Frames(1);
    const Vec3 v = ball->rb->velocity();
    // The target is straight ahead on +Z, so the lob must have forward speed and next to none
    // sideways.
    EXPECT_GT(v.z, 1.5f);
    EXPECT_NEAR(v.x, 0, 0.05f);
    // Out of its way from now on: the ball rolls on after its last hop.
    target->gameObject->SetActive(false);
    Seconds(0.2f);
    EXPECT_FALSE(ball->sphereCollider->isTrigger());
    // Level 1 bounces twice; then, having struck nobody, it bursts 4 s after its last landing.
    int lastCount = 0;
    float lastBounce = 0, t = 0;
    while (go->activeSelf() && t < 12) {
        Frames(1);
        t += kStep;
        // The ball's counter is polled every frame, and the time of its last change is kept as the
        // last landing. The retirement delay is measured from there, not from the throw.
        if (ball->count != lastCount) {
            lastCount = ball->count;
            lastBounce = t;
        }
    }
    EXPECT_EQ(lastCount, 2);
    EXPECT_FALSE(go->activeSelf());
    // This gives only the lower bound; the upper one comes from the loop, which gives up after 12
    // s.
    EXPECT_GT(t - lastBounce, BouncingBall::kRetireSeconds);
    EXPECT_FLOAT_EQ(Lost(target), 0);
}

TEST_F(RangedSkillTest, ABallHitsAndThrowsBackWhatItStrikesAndBurstsFourSecondsLater) {
    EnemyBase* enemy = Spawn(MonsterType::Farmer, {0, 0, 1.8f});
    FindTargets();
    auto* manager = Ready<M_BouncingBall>(SkillName::BouncingBall, 5);
    manager->SpawnSkill();
    GameObject* go = ActiveHits(M_BouncingBall::kPoolKey).front();
    float t = 0;
    while (Lost(enemy) == 0 && t < 3) {
        Frames(1);
        t += kStep;
    }
    ASSERT_GT(Lost(enemy), 0);
    // The ball may touch the enemy more than once before the loop sees the loss, so any whole
    // multiple passes: two hits leave a remainder of 0.
    EXPECT_FLOAT_EQ(std::fmod(Lost(enemy), manager->Info->damage), 0);
    EXPECT_TRUE(Ragdolled(enemy));
    // Nothing more to strike once the enemy is thrown clear: it goes 4 s after that contact.
    enemy->gameObject->SetActive(false);
    Seconds(3.8f);
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(RangedSkillTest, TheRollingBombBumpsEnemiesAsItRollsAndBlowsUpAfterItsFuse) {
    // The two spots are about 34 units apart, so the bump and the blast cannot reach each other's
    // enemies and their damage can be checked separately.
    const Vec3 spot(12, 0, 12), blastSpot(-12, 0, -12);
    EnemyBase* bumped = Spawn(MonsterType::Farmer, spot + Vec3(0, 0, 1.2f));
    EnemyBase* near = Spawn(MonsterType::Farmer, blastSpot + Vec3(-2, 0, 0));
    EnemyBase* outside = Spawn(MonsterType::Farmer, blastSpot + Vec3(0, 0, -6));
    auto* manager = Ready<M_BouncingBomb>(SkillName::BouncingBomb, 5);
    manager->SpawnSkill();
    auto* bomb = manager->SkillOb->gameObject->GetComponent<BouncingBomb>();
    // The bomb carries two amounts: damage2, from otherValue, for the blast, and Damage for
    // bumping into enemies.
    EXPECT_FLOAT_EQ(bomb->damage2, manager->Info->otherValue);
    EXPECT_FLOAT_EQ(bomb->Damage, manager->Info->damage);
    // Rolled from the spot straight at the first enemy.
    manager->SkillOb->SetPosition(spot + Vec3(0, 0.45f, 0));
    bomb->rb->SetVelocity({0, 0, 6});
    Seconds(1);
    EXPECT_FLOAT_EQ(Lost(bumped), manager->Info->damage);
    EXPECT_TRUE(Ragdolled(bumped));
    bumped->gameObject->SetActive(false);
    // Held still beside the other enemy for the blast.
    manager->SkillOb->SetPosition(blastSpot + Vec3(0, 0.45f, 0));
    // Both velocities are cleared, since leftover spin would roll the bomb away from its place on
    // the ground.
    bomb->rb->SetVelocity(Vec3(0));
    bomb->rb->SetAngularVelocity(Vec3(0));
    // The fuse has been burning since the firing: the bomb is still there after 1.9 s and gone
    // after 2.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(manager->SkillOb->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(Lost(near), 0);
    Seconds(0.2f);
    EXPECT_FALSE(manager->SkillOb->gameObject->activeSelf());
    EXPECT_TRUE(bomb->exploded);
    // Only the blast amount is lost. Had the bomb also touched this enemy, the bump damage would
    // be added.
    EXPECT_FLOAT_EQ(Lost(near), manager->Info->otherValue);
    EXPECT_TRUE(Ragdolled(near));
    EXPECT_FLOAT_EQ(Lost(outside), 0);
}

TEST_F(RangedSkillTest, FiringsTopTheSnakesUpToOneMoreThanTheLevelsQuantity) {
    auto* manager = Ready<M_SnakeRelease>(SkillName::SnakeRelease, 1);
    ASSERT_EQ(manager->Info->quantity, 2);
    struct Step {
        int alive;
    } firings[] = {{2}, {3}, {3}};
    // With a quantity of 2 the ceiling is 3: the first firing brings two snakes, the second has
    // room for one more and the third adds none.
    for (const Step& f : firings) {
        manager->SpawnSkill();
        // The manager's counter and the active pooled objects must agree, because a wrong counter
        // would change how many snakes the next firing may add.
        EXPECT_EQ(manager->count, f.alive);
        EXPECT_EQ(static_cast<int>(ActiveHits(M_SnakeRelease::kPoolKey).size()), f.alive);
    }
    // Each lands on the ground within 5 units of the manager.
    for (GameObject* s : ActiveHits(M_SnakeRelease::kPoolKey)) {
        Vec3 d = s->transform.position() - manager->transform()->position();
        EXPECT_FLOAT_EQ(s->transform.position().y, 0);
        d.y = 0;
        EXPECT_LE(glm::length(d), 5.001f);
    }
}

TEST_F(RangedSkillTest, ASnakeBitesThreeEnemiesThenCrumblesAndComesBackFresh) {
    // Four enemies in a row ahead of the snake, to the side of the character.
    std::vector<EnemyBase*> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(Spawn(MonsterType::Farmer, {8, 0, -1.5f + 1.5f * static_cast<float>(i)}));
    auto* manager = Ready<M_SnakeRelease>(SkillName::SnakeRelease, 1);
    // Sets up by hand a snake taken directly from the pool: its manager, a fresh start, a known
    // pose facing +Z and a place in the count. The count is raised here because the snake lowers
    // it when it crumbles; without this it would end at -1 instead of 0.
    auto place = [&](engine::Transform* t) {
        auto* snake = t->gameObject->GetComponent<SnakeRelease>();
        snake->m_SnakeRelease = manager;
        snake->StartSkill();
        t->SetPosition({8, 0, -3});
        t->SetRotation(engine::math::Euler(0, 0, 0));
        ++manager->count;
        return snake;
    };
    engine::Transform* t = manager->InstanceSkillFromPool(M_SnakeRelease::kPoolKey);
    SnakeRelease* snake = place(t);
    // Less than its first steering second: it crawls straight on.
    Seconds(0.9f);
    EXPECT_FALSE(t->gameObject->activeSelf());
    EXPECT_EQ(manager->count, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Lost(row[static_cast<size_t>(i)]), manager->Info->damage) << i;
        EXPECT_TRUE(Ragdolled(row[static_cast<size_t>(i)])) << i;
    }
    // The row stands at z = -1.5, 0, 1.5 and 3. The third bite finishes the snake before it gets
    // to the last enemy.
    EXPECT_FLOAT_EQ(Lost(row[3]), 0);

    // Taken again, the same snake starts with no bites and takes three more.
    for (EnemyBase* enemy : row) enemy->gameObject->SetActive(false);
    std::vector<EnemyBase*> next;
    for (int i = 0; i < 3; ++i)
        next.push_back(Spawn(MonsterType::Farmer, {8, 0, -1.5f + 1.5f * static_cast<float>(i)}));
    engine::Transform* again = manager->InstanceSkillFromPool(M_SnakeRelease::kPoolKey);
    // The pointer kept from the first run is read again below, so the pool must return the very
    // same object.
    ASSERT_EQ(again, t);
    place(again);
    EXPECT_EQ(snake->countCollide, 0);
    Seconds(0.9f);
    EXPECT_FALSE(again->gameObject->activeSelf());
    for (EnemyBase* enemy : next) EXPECT_FLOAT_EQ(Lost(enemy), manager->Info->damage);
}

TEST_F(RangedSkillTest, TheChainsBoltGrowsWithTheLevelAndTheRangeBonusWithoutCompounding) {
    Spawn(MonsterType::Farmer, {0, 0, 4});
    FindTargets();
    auto* manager = Ready<M_LightningString>(SkillName::LightningString, 1);
    // Fires once, reads the bolt's thickness a frame later and then waits 1.2 s, so that old bolts
    // have faded before the next call and cannot be measured by mistake.
    auto bolt = [&] {
        manager->SpawnSkill();
        Frames(1);
        auto bolts = ActiveHits(M_LightningString::kBoltKey);
        // A fatal ASSERT cannot be used in a lambda that returns a value, so this check only
        // records the failure and the next line guards against an empty list.
        EXPECT_FALSE(bolts.empty());
        const float width = bolts.empty() ? 0 : bolts.back()->GetComponent<engine::LineBolt>()->thickness;
        Seconds(1.2f);
        return width;
    };
    const float level1 = bolt();
    manager->Info = Level(SkillName::LightningString, 5);
    const float level5 = bolt();
    EXPECT_GT(level5, level1 * 1.5f);
    // A second firing at the same level must give the same width. If the scale were applied to a
    // reused bolt's current thickness, it would grow with each firing.
    EXPECT_FLOAT_EQ(bolt(), level5);
}
