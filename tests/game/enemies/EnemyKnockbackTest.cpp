/*
 * Knocks enemies down with EnableRagdoll and follows them through the lie, the one-second blend
 * into the stand-up pose, the stand-up clip and the pause after it. The phases are told apart by
 * state: elapsedResetBonesTime leaves zero when the blend starts, the animator comes on when it
 * ends, getingUp drops when the clip is over, and isStop drops when the enemy may move again.
 * Other tests break into that course with a killing hit, a second push or a switch-off.
 */
#include <set>

#include "EnemyFixture.h"
#include "engine/physics/Collider.h"

using namespace enemytest;

namespace {

class EnemyKnockbackTest : public EnemyFixture {
protected:
    // Borrowed pointers to the parts of one enemy, gathered once by Make.
    struct Enemy {
        EnemyBase* base;
        EnemyAnimator* anim;
        EnemyBodyCollider* body;
        EnemyController* controller;
    };
    Enemy Make(MonsterType type, const Vec3& at) {
        EnemyBase* b = Spawn(type, at);
        return {b, b->GetComponent<EnemyAnimator>(), b->GetComponent<EnemyBodyCollider>(), b->enemyController};
    }
    // Steps until the blend has started; the number of steps the body lay.
    int LieSteps(const Enemy& en, int limit = 400) {
        // The count includes the step that starts the blend, so one blend step has already run on
        // return. The default limit of 400 steps is 8 s, above the longest lie of 6 s, and ends
        // the loop if the enemy never gets up.
        int n = 0;
        while (en.anim->elapsedResetBonesTime == 0 && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // Holds the ragdoll in a chosen lie: hips up (belly to the sky) or down.
    void Lay(const Enemy& en, bool faceUp) {
        // Kinematic parts are not moved by gravity or contacts, so the hips keep the chosen turn
        // until the blend reads it.
        for (engine::Rigidbody* part : en.body->ListRbPart) part->SetKinematic(true);
        const engine::Quat lie = engine::math::LookRotation(Vec3(0, 0, 1), faceUp ? Vec3(0, 1, 0) : Vec3(0, -1, 0));
        // The hips' up axis is the belly's direction.
        en.anim->RootBone->SetRotation(lie);
        const Vec3 up = en.anim->RootBone->up();
        // A failed ASSERT leaves only this helper, not the calling test, and needs a function that
        // returns void.
        ASSERT_EQ(up.y > 0, faceUp);
    }
};

// One part that is kinematic, or has no enabled collider, is enough for false.
bool PartsSimulated(const EnemyBodyCollider* body) {
    for (engine::Rigidbody* part : body->ListRbPart) {
        auto* col = part->GetComponent<engine::Collider>();
        if (part->isKinematic() || !col || !col->enabled()) return false;
    }
    return true;
}

// Not the plain opposite of PartsSimulated: with parts in mixed states both return false. With no
// parts at all both return true, which is why the round trip first checks the part count.
bool PartsFollowTheAnimation(const EnemyBodyCollider* body) {
    for (engine::Rigidbody* part : body->ListRbPart) {
        auto* col = part->GetComponent<engine::Collider>();
        if (!part->isKinematic() || !col || col->enabled()) return false;
    }
    return true;
}

}  // namespace

TEST_F(EnemyKnockbackTest, RagdollRoundTrip) {
    Enemy en = Make(MonsterType::Farmer, Vec3(0, 0, 8));
    Frames(2);
    ASSERT_EQ(en.body->ListRbPart.size(), 7u);
    EXPECT_TRUE(PartsFollowTheAnimation(en.body));

    en.anim->EnableRagdoll();
    // The push comes after EnableRagdoll, when the parts are no longer kinematic and can take a
    // velocity.
    for (engine::Rigidbody* part : en.body->ListRbPart) part->AddForce(Vec3(0, 2, -4), engine::ForceMode::VelocityChange);
    EXPECT_TRUE(PartsSimulated(en.body));
    // While the ragdoll is on, everything that drives or marks the upright enemy has to be off:
    // the main collider, the moving body, the animator, the controller and the shadow.
    EXPECT_FALSE(en.base->cCollider->enabled());
    EXPECT_TRUE(en.controller->rb->isKinematic());
    EXPECT_FALSE(en.anim->animator->enabled());
    EXPECT_TRUE(en.controller->isStop);
    EXPECT_FALSE(en.base->ShadownOb->gameObject->activeSelf());
    const float startHeight = en.anim->RootBone->position().y;
    Seconds(1);
    EXPECT_LT(en.anim->RootBone->position().y, startHeight - 0.3f);  // it fell
    EXPECT_GT(en.anim->RootBone->position().y, 0.0f);                // onto the floor, not through it

    LieSteps(en);
    // Long enough to finish the one-second blend but not the clip after it, so the parts are back
    // under the animation while the controller is still stopped.
    Seconds(1.05f);
    EXPECT_TRUE(PartsFollowTheAnimation(en.body));
    EXPECT_TRUE(en.base->cCollider->enabled());
    EXPECT_FALSE(en.controller->rb->isKinematic());
    EXPECT_TRUE(en.anim->animator->enabled());
    EXPECT_TRUE(en.base->ShadownOb->gameObject->activeSelf());
    EXPECT_TRUE(en.controller->isStop);  // still standing up
    // Covers the rest of the clip and the pause after it, which is up to 3.94 s.
    Seconds(7);
    EXPECT_FALSE(en.anim->getingUp);
    EXPECT_FALSE(en.controller->isStop);
}

TEST_F(EnemyKnockbackTest, LiesWholeSecondsThenBlendsForOneSecond) {
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) {
        Enemy en = Make(MonsterType::Persian, Vec3(-10 + 4 * static_cast<float>(i), 0, 10));
        Frames(1);
        en.anim->EnableRagdoll();
        const int lay = LieSteps(en);
        // Whole seconds of 50 steps; the float countdown may cross zero a step late.
        const int seconds = (lay + 1) / 50;
        // The integer division picks the whole second and the tolerance rejects anything between.
        // A lie of 199 gives 200 / 50 = 4 and is within 1 of 200; a lie of 230 also gives 4 but is
        // 30 steps off.
        EXPECT_NEAR(lay, seconds * 50, 1);
        seen.insert(seconds);
        int blend = 0;
        while (!en.anim->animator->enabled() && blend < 100) {
            Frames(1);
            ++blend;
        }
        EXPECT_NEAR(blend, 50, 1);
        en.base->gameObject->SetActive(false);
    }
    for (int s : seen) EXPECT_TRUE(s >= 4 && s <= 6) << s;
    // Two different lengths among six enemies show that the time is drawn for each knock-back.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(EnemyKnockbackTest, StandUpFollowsTheHipsAndItsClipEndFreesTheEnemyLater) {
    struct Case {
        bool faceUp;
        const char* clip;
        float delay;
    };
    for (Case c : {Case{true, "faceUp", 2.63f}, Case{false, "faceDown", 3.94f}}) {
        SCOPED_TRACE(c.clip);
        Enemy en = Make(MonsterType::Thief, Vec3(c.faceUp ? 6.0f : -6.0f, 0, 10));
        Frames(1);
        en.anim->EnableRagdoll();
        // Set after EnableRagdoll, which draws its own 4 to 6 s and would overwrite an earlier
        // value.
        en.anim->TimeToWakeUp = 0.5f;
        Lay(en, c.faceUp);
        LieSteps(en);
        EXPECT_EQ(en.anim->isFacingUp, c.faceUp);

        // Half-way through the blend a leg sits half-way between its fallen and stand-up pose.
        const size_t leg = [&] {
            // The index found here is used for bones, ragdollBoneTransforms and the stand-up poses
            // alike, so the three must keep the same order. A name that is not found falls back to
            // bone 0.
            for (size_t i = 0; i < en.anim->bones.size(); ++i)
                if (en.anim->bones[i]->gameObject->name == content::enemybones::kKneeL) return i;
            return size_t(0);
        }();
        // LieSteps has already run the first blend step, so 24 more make 25 of 50, where the bone
        // should be at the plain average of the two poses.
        Frames(24);  // 25 of the 50 blend steps done
        const Vec3 from = en.anim->ragdollBoneTransforms[leg].Position;
        const Vec3 to = en.anim->GetStandUpBoneTransforms()[leg].Position;
        EXPECT_NEAR(glm::distance(en.anim->bones[leg]->localPosition(), (from + to) * 0.5f), 0, 0.002f);

        while (!en.anim->animator->enabled()) Frames(1);
        // The animator gets one step after it is switched on before its state is read.
        Frames(1);
        EXPECT_TRUE(en.anim->animator->IsInState(c.clip));
        while (en.anim->getingUp) Frames(1);
        const double clipEnd = e.time.time;
        while (en.controller->isStop && e.time.time - clipEnd < 6) Frames(1);
        // The enemy stays stopped after the clip for a time that depends on the side it lay on:
        // 2.63 s from its back, 3.94 s from its belly. The loop above gives up after 6 s, and the
        // tolerance is two and a half steps.
        EXPECT_NEAR(e.time.time - clipEnd, c.delay, 0.05);
        en.base->gameObject->SetActive(false);
    }
}

TEST_F(EnemyKnockbackTest, AnEnemyKilledWhileGettingUpStaysDown) {
    struct Case {
        const char* when;
        int blendSteps;  // steps into the blend when the killing hit lands; -1 while still lying
    };
    for (Case c : {Case{"lying", -1}, Case{"half-way through the blend", 25}}) {
        SCOPED_TRACE(c.when);
        Enemy en = Make(MonsterType::Farmer, Vec3(0, 0, 10));
        Frames(1);
        en.anim->EnableRagdoll();
        // Far shorter than the 1.8 s watched below, so a wake-up that went on after death would
        // show there.
        en.anim->TimeToWakeUp = 0.2f;
        if (c.blendSteps >= 0) {
            LieSteps(en);
            Frames(c.blendSteps);
        }
        en.body->TakeDamage(en.base->maxHealthBase);
        ASSERT_TRUE(en.base->isDead);
        // Until the body leaves the field it lies as a ragdoll: no stand-up, nothing to hit.
        for (int step = 0; step < 90; ++step) {
            // The 90 steps are 1.8 s, inside the 2 s that a killed body lies; the 0.3 s after the
            // loop goes past its end.
            Frames(1);
            ASSERT_TRUE(PartsSimulated(en.body)) << "step " << step;
            ASSERT_FALSE(en.anim->animator->enabled()) << "step " << step;
            ASSERT_FALSE(en.base->cCollider->enabled()) << "step " << step;
        }
        Seconds(0.3f);
        EXPECT_FALSE(en.base->gameObject->activeSelf());
    }
}

TEST_F(EnemyKnockbackTest, SecondKnockBackRestartsTheLie) {
    Enemy en = Make(MonsterType::Peasant, Vec3(0, 0, 10));
    Frames(1);
    en.anim->EnableRagdoll();
    Seconds(3);
    en.anim->EnableRagdoll();
    // The first push has 1 to 3 s left by now, so a value of at least 4 can only be a new draw.
    EXPECT_GE(en.anim->TimeToWakeUp, 4);
    const int lay = LieSteps(en);
    EXPECT_GE(lay, 199);  // a new 4 to 6 s from the second push, not the 1 to 3 left of the first
}

TEST_F(EnemyKnockbackTest, EachActivationPicksAPlaybackSpeedAndAKnockBackKeepsIt) {
    Enemy en = Make(MonsterType::Boxer, Vec3(0, 0, 10));
    Frames(1);
    std::set<float> speeds;
    for (int i = 0; i < 8; ++i) {
        en.base->gameObject->SetActive(false);
        en.base->gameObject->SetActive(true);
        const float s = en.anim->animator->speed;
        EXPECT_GE(s, 0.9f);
        EXPECT_LE(s, 1.1f);
        speeds.insert(s);
    }
    // More than four distinct values in eight activations rule out a fixed speed.
    EXPECT_GT(speeds.size(), 4u);
    const float before = en.anim->animator->speed;
    en.anim->EnableRagdoll();
    EXPECT_FLOAT_EQ(en.anim->animator->speed, before);
}

TEST_F(EnemyKnockbackTest, SwitchingOffWhileDownStandsItUpFromThePool) {
    Enemy en = Make(MonsterType::Samurai, Vec3(0, 0, 10));
    Frames(1);
    en.anim->EnableRagdoll();
    Seconds(1);
    // After 1 s the enemy is still lying, since the shortest lie is 4 s. The upright state checked
    // below therefore comes from the switch-off, the reset and the switch-on, not from a finished
    // stand-up.
    en.base->gameObject->SetActive(false);
    en.base->ResetForPool();
    en.base->gameObject->SetActive(true);
    EXPECT_FALSE(en.anim->getingUp);
    EXPECT_TRUE(PartsFollowTheAnimation(en.body));
    EXPECT_TRUE(en.base->cCollider->enabled());
    EXPECT_FALSE(en.controller->isStop);
}
