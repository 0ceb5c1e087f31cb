// In a run nobody watches an animator owes its pose to the bones nobody has read and writes each
// one when it is first read or written. Two engines play the same rig, one writing every pose at
// once and one owing them; whatever the second is asked must be what the first shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Enemy / Root_M (hips) / Spine_M / Arm_L / Hand (a weapon, not animated); Root_M / Leg_R.
struct Rig {
    Engine e;
    GameObject* root;
    Transform* hips;
    Transform* spine;
    Transform* arm;
    Transform* hand;
    Transform* leg;
    Animator* anim;
    std::vector<Transform*> all;

    Rig(bool unseen, const std::vector<AnimationClip>& clips) {
        e.skipUnseenWork = unseen;
        root = e.CreateGameObject("Enemy");
        hips = &e.CreateGameObject("Root_M", &root->transform)->transform;
        spine = &e.CreateGameObject("Spine_M", hips)->transform;
        arm = &e.CreateGameObject("Arm_L", spine)->transform;
        hand = &e.CreateGameObject("Hand", arm)->transform;
        leg = &e.CreateGameObject("Leg_R", hips)->transform;
        all = {&root->transform, hips, spine, arm, hand, leg};
        anim = root->AddComponent<Animator>();
        for (const AnimationClip& c : clips) anim->AddState(c.name, &c);
    }
};

// Walk moves every bone; Swing only the spine and the arm, and ends held on its last key.
std::vector<AnimationClip> Clips() {
    AnimationClip walk("Walk", 1, true);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        walk.AddPositionKey("Root_M", t, Vec3(0, 1 + 0.1f * std::sin(6.28f * t), 0));
        walk.AddRotationKey("Spine_M", t, math::Euler(10 * t, 0, 0));
        walk.AddRotationKey("Arm_L", t, math::Euler(0, 80 * t, 0));
        walk.AddRotationKey("Leg_R", t, math::Euler(-30 + 60 * t, 0, 0));
    }
    AnimationClip swing("Swing", 0.5f, false);
    swing.AddRotationKey("Spine_M", 0, math::Euler(0, 0, 0)).AddRotationKey("Spine_M", 0.5f, math::Euler(0, 40, 0));
    swing.AddRotationKey("Arm_L", 0, math::Euler(0, 0, 0)).AddRotationKey("Arm_L", 0.5f, math::Euler(90, 0, 0));
    return {walk, swing};
}

void ExpectSame(const Transform& lean, const Transform& full, const std::string& what) {
    SCOPED_TRACE(what + " " + full.gameObject->name);
    EXPECT_EQ(lean.localPosition(), full.localPosition());
    EXPECT_EQ(lean.localRotation(), full.localRotation());
    EXPECT_EQ(lean.position(), full.position());
    EXPECT_EQ(lean.rotation(), full.rotation());
}

}  // namespace

// Frame by frame, both engines get the same asks: the root walking, the hips read most frames as
// the game reads an enemy's body, cross-fades cut into by a new state, the game turning the arm
// after the animator, a Sample, the animator switched off and on, and a weapon under the arm read
// now and then. Every transform's change count must agree at every frame (physics goes by it), and
// every value read must agree.
TEST(OwedPoseTest, WhatAnyoneReadsIsWhatWritingAtOnceShows) {
    const std::vector<AnimationClip> clips = Clips();
    Rig full(false, clips), lean(true, clips);
    int owedFrames = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        SCOPED_TRACE(frame);
        for (Rig* r : {&full, &lean}) {
            r->root->transform.SetPosition(Vec3(0.05f * frame, 0, 0));
            // Read after the root moved and before the animator runs, as physics reads an enemy's
            // body: the hips are clean when the pose comes due and must be written then.
            if (frame % 3 != 0) (void)r->hips->position();
            if (frame == 20) r->anim->CrossFade("Swing", 0.3f);
            if (frame == 26) r->anim->CrossFade("Walk", 0.4f);  // cuts into its own fade
            if (frame == 30) r->anim->Play("Walk", 0.5f);
            if (frame == 45) r->anim->Play("Swing");  // held on its last key after frame 75
            if (frame == 90) r->anim->Sample(clips[1], 0.2f);
            if (frame == 95) r->anim->SetEnabled(false);
            if (frame == 100) r->anim->SetEnabled(true);
            if (frame == 102) r->anim->CrossFade("Walk", 0.25f);
            r->e.Step(1.0f / 60);
            // The game turns the arm after the animator without looking at it first.
            if (frame % 7 == 0) r->arm->SetLocalRotation(math::Euler(0, 5.0f * frame, 0));
        }
        if (lean.anim->owedBoneCount() > 0) ++owedFrames;
        for (size_t i = 0; i < full.all.size(); ++i)
            EXPECT_EQ(lean.all[i]->version(), full.all[i]->version()) << full.all[i]->gameObject->name;
        if (frame % 11 == 0) ExpectSame(*lean.hand, *full.hand, "weapon");
        if (frame % 13 == 0)
            for (size_t i = 0; i < full.all.size(); ++i) ExpectSame(*lean.all[i], *full.all[i], "rig");
    }
    for (size_t i = 0; i < full.all.size(); ++i) ExpectSame(*lean.all[i], *full.all[i], "end");
    // The owing was really exercised: most frames left bones owed.
    EXPECT_GT(owedFrames, 80);
}

// An animator that goes while it owes its bones leaves them what it last showed, and nothing
// points at it afterwards.
TEST(OwedPoseTest, BonesOutliveTheirAnimator) {
    const std::vector<AnimationClip> clips = Clips();
    Rig full(false, clips), lean(true, clips);
    for (Rig* r : {&full, &lean}) {
        for (int i = 0; i < 10; ++i) r->e.Step(1.0f / 60);
        r->e.Destroy(r->anim);
        r->e.Step(1.0f / 60);
    }
    for (size_t i = 0; i < full.all.size(); ++i) {
        EXPECT_EQ(lean.all[i]->owedPose(), nullptr);
        ExpectSame(*lean.all[i], *full.all[i], "after");
    }
}
