/*
 * Takes a shield bearer from its pool, sets it against a target placed by hand, and checks the
 * ram: when it starts, how long it holds the bearer still and what is cleared when the bearer
 * comes out again. Between frames the helpers read the animator, the shield object and the stopped
 * state. The bearer must be switched off before it can be taken out again. The last test compares
 * how three enemy kinds leave the field on death.
 */
#include <glm/geometric.hpp>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "game/content/SpecialEnemyTemplates.h"
#include "game/enemies/AnimSkill.h"
#include "game/enemies/ShieldBearer.h"

using namespace enemytest;

namespace {

// One pooled shield bearer and a bare target level with its body.
class ShieldBearerTest : public EnemyFixture {
protected:
    ShieldBearerTest()
        : EnemyFixture({{"ShieldBearer", content::EnemyTemplate(MonsterType::ShieldBearer), 1}}) {
        for (const auto& r : content::SpecialEnemyItemRecords()) pool->ItemsPools.push_back(r);
        pool->FillPools();
        // Parked far outside the ram's reach, so a fresh bearer does not attack before a test
        // places the target.
        gc->currentCharacter->SetPosition(Vec3(0, 0, 60));
    }

    ShieldBearer* TakeOut(const Vec3& at) {
        GameObject* go = pool->SpawnEnemyFromPool("ShieldBearer");
        if (!go) return nullptr;
        go->transform.SetPosition(at);
        go->SetActive(true);
        return go->GetComponent<ShieldBearer>();
    }
    void TargetAt(EnemyBase* enemy, float d) {
        gc->currentCharacter->SetPosition(enemy->GetPosition() + Vec3(0, 0, d));
    }
    static engine::Animator* Anim(EnemyBase* enemy) { return enemy->GetComponent<EnemyAnimator>()->animator; }
    static GameObject* Shield(EnemyBase* enemy) {
        return enemy->GetComponentInChildren<AnimSkill>(true)->skillOb;
    }
    // Both signs must hold together, so a false result means only that at least one of them is
    // gone.
    static bool Stopped(EnemyBase* enemy) {
        return enemy->enemyController->isStop && enemy->enemyController->rb->isKinematic();
    }
};

}  // namespace

TEST_F(ShieldBearerTest, RamsOnlyWithinTwo) {
    struct Case {
        float distance;
        bool rams;
    };
    for (Case c : {Case{2.15f, false}, Case{1.85f, true}}) {
        SCOPED_TRACE(c.distance);
        ShieldBearer* bearer = TakeOut(Vec3(0, 0, 0));
        ASSERT_NE(bearer, nullptr);
        Frames(1);
        // With its speed left on, the bearer could walk the 0.15 that separates the 2.15 case from
        // the ram's reach.
        bearer->currentMovementSpeed = 0;
        TargetAt(bearer, c.distance);
        Frames(1);
        EXPECT_EQ(bearer->isAttaking, c.rams);
        EXPECT_EQ(Stopped(bearer), c.rams);
        Seconds(0.3f);
        EXPECT_EQ(Anim(bearer)->IsInState("Attaking"), c.rams);
        // The second case needs the same bearer back in the pool, and the target out of reach when
        // it comes out.
        bearer->gameObject->SetActive(false);
        gc->currentCharacter->SetPosition(Vec3(0, 0, 60));
    }
}

// Right against the character, where the chase's own swing would fire too: one ram at a time,
// each held to the end of its clip, whose last event lets the bearer go.
TEST_F(ShieldBearerTest, EveryRamRunsToTheClipsEndBeforeTheNext) {
    ShieldBearer* bearer = TakeOut(Vec3(0, 0, 0));
    ASSERT_NE(bearer, nullptr);
    Frames(1);
    bearer->currentMovementSpeed = 0;
    TargetAt(bearer, 1.2f);

    engine::Animator* anim = Anim(bearer);
    const engine::AnimationClip* clip = anim->FindState("Attaking")->clip;
    ASSERT_FALSE(clip->events.empty());
    EXPECT_EQ(clip->events.back().name, "EndAttack");
    EXPECT_FLOAT_EQ(clip->events.back().time, clip->length);
    // A clip of 1 s at speed 1.25 is over in 0.8 s, so the clip's length alone would be the wrong
    // yardstick.
    const float lasts = clip->length / anim->speed;  // each life plays its clips a little faster or slower

    int rams = 0, frames = 0;
    bool shieldStruck = false;
    for (int i = 0; i < 250; ++i) {
        const bool was = bearer->isAttaking;
        Frames(1);
        if (bearer->isAttaking) {
            // The count restarts when a ram begins, and that first frame counts as 1; the
            // comparison at release allows one step of slack.
            if (!was) ++rams, frames = 0;
            ++frames;
            EXPECT_TRUE(Stopped(bearer));
            EXPECT_FALSE(anim->IsTriggerSet("Attaking")) << "a second swing asked for at frame " << i;
            shieldStruck = shieldStruck || Shield(bearer)->activeSelf();
        } else if (was) {
            // Released by the clip's end, not before it.
            EXPECT_GE(frames * kStep, lasts - kStep);
            EXPECT_FALSE(Stopped(bearer));
            EXPECT_FALSE(Shield(bearer)->activeSelf());
        }
    }
    // Over 250 frames, four to six rams mean one roughly every 42 to 62 frames, pauses included.
    EXPECT_GE(rams, 4);
    EXPECT_LE(rams, 6);
    EXPECT_TRUE(shieldStruck);
}

TEST_F(ShieldBearerTest, ComesBackFromItsPoolWithNoRamInProgress) {
    ShieldBearer* bearer = TakeOut(Vec3(0, 0, 0));
    ASSERT_NE(bearer, nullptr);
    Frames(1);
    bearer->currentMovementSpeed = 0;
    TargetAt(bearer, 1.5f);
    Seconds(0.6f);
    ASSERT_TRUE(bearer->isAttaking);
    ASSERT_TRUE(Shield(bearer)->activeSelf());
    // Switched off in mid-ram: its clip never reaches its end.
    bearer->gameObject->SetActive(false);

    ShieldBearer* again = TakeOut(Vec3(0, 0, 0));
    ASSERT_EQ(again, bearer);
    // The target still stood within reach, so it moves before the next frame. No frame has run
    // since activation, so the state checked below was not cleared by an update.
    TargetAt(again, 6);
    EXPECT_FALSE(again->isAttaking);
    EXPECT_FALSE(Stopped(again));
    EXPECT_FALSE(Shield(again)->activeSelf());
    Frames(1);
    EXPECT_FALSE(Anim(again)->IsInState("Attaking"));
    // It walks up and rams again, and is let go again at the ram's end.
    const Vec3 start = again->transform()->position();
    // The speed was set to 0 in the first life and is not set here, so walking more than 3 also
    // shows that coming back restores it.
    int rams = 0;
    bool released = false;
    for (int i = 0; i < 200; ++i) {
        const bool was = again->isAttaking;
        Frames(1);
        rams += again->isAttaking && !was;
        released = released || (was && !again->isAttaking);
    }
    EXPECT_GT(glm::distance(again->transform()->position(), start), 3.0f);
    EXPECT_GE(rams, 1);
    EXPECT_TRUE(released);
}

// Shield bearers and barrels leave the moment they die, with their puff; a ninja lies first.
TEST_F(ShieldBearerTest, SpecialKindsVanishAsTheirKindSays) {
    struct Case {
        MonsterType type;
        bool lies;
    };
    for (Case c : {Case{MonsterType::ShieldBearer, false}, Case{MonsterType::BarrelRoller, false},
                   Case{MonsterType::Ninja, true}}) {
        SCOPED_TRACE(MonsterTypeName(c.type));
        EnemyBase* enemy = Spawn(c.type, Vec3(0, 0, 30));
        Frames(1);
        // No frame passes between the two counts, so puffs left from an earlier case cancel out.
        const int puffs = ActiveCount("Die");
        enemy->GetComponent<EnemyBodyCollider>()->TakeDamage(enemy->maxHealthBase);
        EXPECT_EQ(enemy->gameObject->activeSelf(), c.lies);
        EXPECT_EQ(ActiveCount("Die") - puffs, c.lies ? 0 : 1);
        // The checks at 1.9 s and 2.1 s bracket the ninja's time on the ground at about two
        // seconds.
        Seconds(1.9f);
        EXPECT_EQ(enemy->gameObject->activeSelf(), c.lies);
        Seconds(0.2f);
        EXPECT_FALSE(enemy->gameObject->activeSelf());
    }
}
