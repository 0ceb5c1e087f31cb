#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/Rig.h"
#include "engine/core/Log.h"

using namespace engine;
using animtest::DegreesBetween;

namespace {

class AnimationClipTest : public animtest::AnimRigTest {};

}  // namespace

TEST_F(AnimationClipTest, SampleWritesKeysAndInterpolatesBetweenThem) {
    AnimationClip clip("swing", 1, false);
    // Added out of order on purpose: the builder keeps keys sorted.
    clip.AddPositionKey("Root_M", 1.0f, Vec3(1, 2, 4))
        .AddPositionKey("Root_M", 0.0f, Vec3(0, 0, 0))
        .AddPositionKey("Root_M", 0.5f, Vec3(9, 9, 9))
        .AddPositionKey("Root_M", 0.5f, Vec3(1, 2, 0))  // same time replaces
        .AddRotationKey("Arm_L", 0.0f, math::Euler(0, 0, 0))
        .AddRotationKey("Arm_L", 1.0f, math::Euler(0, 90, 0));
    clip.Track("Spine_M");  // a track without keys
    spine->SetLocalPosition(Vec3(0, 7, 0));

    struct Case {
        float time;
        Vec3 hips;
        float armYaw;
    };
    const Case cases[] =
        {
            {0.0f, {0, 0, 0}, 0},      {0.25f, {0.5f, 1, 0}, 22.5f}, {0.5f, {1, 2, 0}, 45},
            {0.75f, {1, 2, 2}, 67.5f}, {1.0f, {1, 2, 4}, 90},        {-1.0f, {0, 0, 0}, 0},
            {3.0f, {1, 2, 4}, 90},  // past the end of a non-looping clip: last frame
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        anim->Sample(clip, c.time);
        EXPECT_NEAR(glm::distance(hips->localPosition(), c.hips), 0, 1e-5f);
        EXPECT_LT(DegreesBetween(arm->localRotation(), math::Euler(0, c.armYaw, 0)), 0.1f);
        EXPECT_EQ(spine->localPosition(), Vec3(0, 7, 0));
    }
}

TEST_F(AnimationClipTest, RotationsTakeTheShorterArc) {
    // 170 and -170 degrees are 20 degrees apart across 180; their quaternions have a negative dot.
    AnimationClip clip("turn", 1, false);
    clip.AddRotationKey("Arm_L", 0, math::Euler(0, 170, 0))
        .AddRotationKey("Arm_L", 1, math::Euler(0, -170, 0));
    clip.AddRotationKey("Leg_R", 0, math::Euler(30, 0, 0)).AddRotationKey("Leg_R", 1, -math::Euler(30, 0, 0));

    anim->Sample(clip, 0.5f);
    EXPECT_LT(DegreesBetween(arm->localRotation(), math::Euler(0, 180, 0)), 0.1f);
    // The same rotation stored negated: no motion at all.
    EXPECT_LT(DegreesBetween(leg->localRotation(), math::Euler(30, 0, 0)), 0.1f);
    anim->Sample(clip, 0.25f);
    EXPECT_LT(DegreesBetween(arm->localRotation(), math::Euler(0, 175, 0)), 0.1f);
}

TEST_F(AnimationClipTest, SlerpTurnsAtAConstantRateAlongTheShorterArc) {
    // Against the exact answer: a fraction t of the turn about the same axis, for turns up to
    // and past half a revolution (past it, the short way round goes backwards).
    const Vec3 axis = glm::normalize(Vec3(1, 0.5f, -0.7f));
    const Quat a = math::AngleAxis(13, Vec3(0.3f, 1, 0.2f));
    for (float turn : {0.01f, 1.0f, 30.0f, 89.0f, 120.0f, 179.0f, 181.0f, 270.0f, 359.0f}) {
        const float shortTurn = turn > 180 ? turn - 360 : turn;
        for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
            Quat got = glm::normalize(AnimationClip::Slerp(a, math::AngleAxis(turn, axis) * a, t));
            Quat want = math::AngleAxis(shortTurn * t, axis) * a;
            if (glm::dot(got, want) < 0) got = -got;
            EXPECT_LT(glm::length(glm::vec4(got.x - want.x, got.y - want.y, got.z - want.z, got.w - want.w)),
                      2e-6f)
                << "turn " << turn << " t " << t;
        }
    }
}

TEST_F(AnimationClipTest, LoopingClipWrapsAndNonLoopingClipHoldsItsLastFrame) {
    struct Case {
        bool loop;
        float hipsX;
        float normalized;
    };
    for (Case c : {Case{true, 0.25f, 1.25f}, Case{false, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.loop);
        AnimationClip clip = Ramp("move", 1, c.loop);
        auto* a = e.CreateGameObject("Other")->AddComponent<Animator>();
        GameObject* bone = e.CreateGameObject("Root_M", &a->gameObject->transform);
        a->AddState("Move", &clip);
        Run(10);  // 1.25 s
        EXPECT_NEAR(bone->transform.localPosition().x, c.hipsX, 1e-5f);
        EXPECT_NEAR(a->normalizedTime(), c.normalized, 1e-5f);
        e.DestroyImmediate(a->gameObject);
    }
}

TEST_F(AnimationClipTest, StandUpBlendSamplesFirstFrameAndRestoresTheRagdollPose) {
    AnimationClip faceUp("faceUp", 1, false);
    faceUp.AddPositionKey("Root_M", 0, Vec3(0, 0.2f, 0))
        .AddPositionKey("Root_M", 1, Vec3(0, 1, 0))
        .AddRotationKey("Arm_L", 0, math::Euler(0, 0, 80))
        .AddEvent(1, "FinishGettingUp");
    AnimationClip idle = Pose("idle", 1, 0);
    anim->AddState("Idle", &idle);
    anim->AddState("faceUp", &faceUp);
    anim->AddTransition({.from = "faceUp", .to = "Idle", .hasExitTime = true});
    int finished = 0;
    anim->AddEventHandler("FinishGettingUp", [&] { ++finished; });

    // Ragdolled: animator off, bones wherever physics left them.
    anim->SetEnabled(false);
    hips->SetLocalPosition(Vec3(3, 0.1f, -2));
    arm->SetLocalRotation(math::Euler(10, 20, 30));
    ASSERT_EQ(Rig::FindHips(root->transform), hips);

    std::vector<BonePose> ragdoll;
    Rig::CapturePose(root->transform, ragdoll);
    anim->Sample(faceUp, 0);
    const Vec3 standHips = hips->localPosition();
    const Quat standArm = arm->localRotation();
    Rig::ApplyPose(ragdoll);

    EXPECT_EQ(standHips, Vec3(0, 0.2f, 0));
    EXPECT_LT(DegreesBetween(standArm, math::Euler(0, 0, 80)), 0.1f);
    EXPECT_EQ(hips->localPosition(), Vec3(3, 0.1f, -2));
    EXPECT_LT(DegreesBetween(arm->localRotation(), math::Euler(10, 20, 30)), 0.1f);
    EXPECT_EQ(finished, 0);  // sampling fires no events

    anim->SetEnabled(true);
    anim->Play("faceUp");
    Run(8);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimationClipTest, AKeySearchStartedFromAHintFindsWhatAFullSearchFinds) {
    std::vector<PositionKey> moves;
    std::vector<RotationKey> turns;
    for (int k = 0; k < 7; ++k) {
        const float t = 0.1f * static_cast<float>(k * k);  // uneven gaps
        moves.push_back({t, Vec3(static_cast<float>(k), std::sin(t), -t)});
        turns.push_back({t, glm::angleAxis(0.4f * static_cast<float>(k), glm::normalize(Vec3(1, 2, 3)))});
    }
    // Forward in small steps (the usual case), past the ends, exactly on keys, backwards, a loop's
    // wrap to the start and a jump across several keys.
    const float times[] = {-1.0f, 0.0f, 0.05f, 0.1f, 0.1001f, 0.35f, 0.4f, 0.9f, 1.6f, 1.7f, 3.6f,
                           5.0f, 0.02f, 2.5f, 2.4f, 0.9f, 0.1f, 0.0f, 3.59f, 1.0f};
    uint32_t positionHint = 0, rotationHint = 0;
    for (float t : times) {
        EXPECT_EQ(AnimationClip::Evaluate(moves, t, positionHint), AnimationClip::Evaluate(moves, t)) << t;
        EXPECT_EQ(AnimationClip::Evaluate(turns, t, rotationHint), AnimationClip::Evaluate(turns, t)) << t;
    }
}
