#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace animtest {

using namespace engine;

// Enemy
//   Root_M          hips
//     Spine_M
//       Arm_L
//     Leg_R
class AnimRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = e.CreateGameObject("Enemy");
        hips = &e.CreateGameObject("Root_M", &root->transform)->transform;
        spine = &e.CreateGameObject("Spine_M", hips)->transform;
        arm = &e.CreateGameObject("Arm_L", spine)->transform;
        leg = &e.CreateGameObject("Leg_R", hips)->transform;
        anim = root->AddComponent<Animator>();
    }

    void Run(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) e.Step(dt);
    }

    // Records "frame:name" for every event the animator dispatches.
    void Listen(std::initializer_list<const char*> names) {
        for (const char* n : names)
            anim->AddEventHandler(
                n, [this, n] { fired.push_back(std::to_string(e.time.frameCount) + ":" + n); });
    }

    // The hips' x follows the clip time, so the rig shows where playback is.
    static AnimationClip Ramp(std::string name, float length, bool loop) {
        AnimationClip c(std::move(name), length, loop);
        c.AddPositionKey("Root_M", 0, Vec3(0, 0, 0)).AddPositionKey("Root_M", length, Vec3(length, 0, 0));
        return c;
    }

    // One fixed pose: hips raised by `height`, arm turned `yaw` degrees.
    static AnimationClip Pose(std::string name, float height, float yaw) {
        AnimationClip c(std::move(name), 1, true);
        c.AddPositionKey("Root_M", 0, Vec3(0, height, 0)).AddRotationKey("Arm_L", 0, math::Euler(0, yaw, 0));
        return c;
    }

    Engine e;
    GameObject* root = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* arm = nullptr;
    Transform* leg = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> fired;
};

inline float DegreesBetween(const Quat& a, const Quat& b) {
    return math::Angle(a, b);
}

}  // namespace animtest
