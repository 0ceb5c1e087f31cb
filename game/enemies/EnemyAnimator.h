#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/player/BoneTransform.h"

namespace game {

class EnemyBodyCollider;
class EnemyController;

// The enemy's link to its animator, and its recovery from a knock-back: the ragdoll lies a few
// seconds, its pose is blended in one second into the first frame of a stand-up clip, the clip
// plays, and the enemy walks on a moment after it ends.
class EnemyAnimator : public engine::Component {
public:
    static constexpr const char* faceUpAnimName = "faceUp";
    static constexpr const char* faceDownAnimName = "faceDown";
    static constexpr const char* kAttackTrigger = "Attaking";
    static constexpr float kFaceUpDelay = 2.33f;
    static constexpr float kFaceDownDelay = 3.64f;
    static constexpr float kDelayPad = 0.3f;

    engine::Animator* animator = nullptr;  // on the model, the enemy's first child
    std::vector<BoneTransform> faceDownstandUpBoneTransforms;
    std::vector<BoneTransform> faceUpstandUpBoneTransforms;
    std::vector<BoneTransform> ragdollBoneTransforms;
    std::vector<engine::Transform*> bones;  // RootBone and everything below it, parents first
    engine::Transform* RootBone = nullptr;  // the hips
    float elapsedResetBonesTime = 0;
    float timeToResetBones = 1;
    bool getingUp = false;
    float TimeToWakeUp = 3;
    bool isFacingUp = false;
    engine::SequenceHandle corDelayToMove;
    float timeDelaytoMove = 2;

    EnemyController* enemyController = nullptr;
    EnemyBodyCollider* enemyBodyCollider = nullptr;

    engine::Animator* Animator() const { return animator; }
    void SetAnimator(engine::Animator* a) { animator = a; }
    bool GetingUp() const { return getingUp; }
    void SetGetingUp(bool v) { getingUp = v; }

    void Awake() override;
    void OnEnable() override;
    // The lying timer and the blend run on the physics step of each enemy on its own, and only
    // while it is down, so upright crowds cost nothing here.
    void FixedUpdate() override;

    void PlayAttackNormal();
    // Knock-back: the caller pushes the ragdoll parts right after.
    void EnableRagdoll();
    void PlayAnimStand(std::string_view name);
    void AnimatorOn(bool IsOn);
    void ResetBone();
    const std::vector<BoneTransform>& GetStandUpBoneTransforms() const;
    // Restarts the delay to move and names the stand-up state for the current facing.
    const char* GetStandUpAnim();

    void ResettingBonesBehaviour();
    void PopulateBoneTransforms(std::vector<BoneTransform>& array) const;
    void PopulateAnimationStartBoneTransforms(std::string_view clipName, std::vector<BoneTransform>& array);

    engine::Sequence IEDelayToMove();

private:
    bool BodyIsDead() const;
    // Bones whose fallen pose differs from the stand-up pose, found when a blend starts: the
    // look-only parts under the bones never move, and writing them would only cost.
    std::vector<uint16_t> blendBones_;
};

}  // namespace game
