#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/player/BoneTransform.h"

namespace game {

class CharacterBodyCollider;
class PlayerController;

// Gets a knocked-down humanoid back on its feet: after a random time on the ground every bone is
// blended in one second from the pose the ragdoll fell into to the first frame of the stand-up
// clip (face up or face down, by how the hips lie), then that clip plays and movement returns
// after a short delay. The stand-up poses are sampled once, at creation.
class AnimCharacterGettingUp : public engine::Component {
public:
    static constexpr const char* kFaceUp = "faceUp";
    static constexpr const char* kFaceDown = "faceDown";
    // The clip event at the end of a stand-up that ends the knock-down.
    static constexpr const char* kFinishEvent = "FinishGettingUp";
    static constexpr float kFaceUpDelay = 2.33f;
    static constexpr float kFaceDownDelay = 3.64f;

    engine::Animator* animator = nullptr;
    std::vector<BoneTransform> faceDownstandUpBoneTransforms;
    std::vector<BoneTransform> faceUpstandUpBoneTransforms;
    std::vector<BoneTransform> ragdollBoneTransforms;
    std::vector<engine::Transform*> bones;  // RootBone and everything below it, in hierarchy order
    engine::Transform* RootBone = nullptr;  // the hips
    float elapsedResetBonesTime = 0;
    float timeToResetBones = 1;
    bool getingUp = false;
    float TimeToWakeUp = 3;
    bool isFacingUp = false;
    PlayerController* Controller = nullptr;
    CharacterBodyCollider* bodyCollider = nullptr;  // the body on this object, when not set
    float timeDelaytoMove = 2;

    engine::Animator* Animator() const { return animator; }
    bool GetingUp() const { return getingUp; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    void EnableRagdoll();
    void ResettingBonesBehaviour();
    void PopulateBoneTransforms(std::vector<BoneTransform>& array);
    void PopulateAnimationStartBoneTransforms(const std::string& clipName, std::vector<BoneTransform>& array);
    void ResetParentPos(bool isUp);
    const std::vector<BoneTransform>& GetStandUpBoneTransforms() const;
    std::string GetStandUpAnim();
    void PlayAnimStand(const std::string& name);
    void AnimatorOn(bool isOn);

    // The blend of one bone's local placement at fraction t (limited to 0..1): positions in a
    // straight line, rotations by normalised linear interpolation along the shorter arc.
    static BoneTransform Blend(const BoneTransform& from, const BoneTransform& to, float t);

private:
    engine::Sequence IEDelayToMove();
    engine::SequenceHandle delayToMove_;
};

}  // namespace game
