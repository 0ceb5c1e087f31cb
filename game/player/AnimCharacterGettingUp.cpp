/*
 * Times a knocked-down character's return to its feet. EnableRagdoll starts a countdown that
 * FixedUpdate runs; once it is below zero, ResettingBonesBehaviour is called each physics step. It
 * first moves the object under the hips and records the fallen pose, then blends towards a pose
 * sampled in Awake, then plays the stand-up clip. The pose arrays share the index order of bones.
 * The clip's finish event clears getingUp and so ends the stepping, while a separate coroutine
 * gives movement back.
 */
#include "game/player/AnimCharacterGettingUp.h"

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/CharacterBodyCollider.h"
#include "game/player/PlayerController.h"

namespace game {

void AnimCharacterGettingUp::Awake() {
    animator = GetComponent<engine::Animator>();
    if (!bodyCollider) bodyCollider = GetComponent<CharacterBodyCollider>();
    if (!RootBone) return;
    bones.clear();
    // The lambda goes through std::function so that it can call itself. A parent is pushed before
    // its children, and the pose arrays rely on this order: entry i of each belongs to bones[i].
    std::function<void(engine::Transform*)> gather = [&](engine::Transform* t) {
        bones.push_back(t);
        for (engine::Transform* c : t->children()) gather(c);
    };
    gather(RootBone);
    faceDownstandUpBoneTransforms.assign(bones.size(), {});
    faceUpstandUpBoneTransforms.assign(bones.size(), {});
    ragdollBoneTransforms.assign(bones.size(), {});
    PopulateAnimationStartBoneTransforms(kFaceDown, faceDownstandUpBoneTransforms);
    PopulateAnimationStartBoneTransforms(kFaceUp, faceUpstandUpBoneTransforms);
    // The stand-up clips end with this event; it ends the knock-down as on the enemies.
    if (animator) animator->AddEventHandler(kFinishEvent, [this] { getingUp = false; });
}

void AnimCharacterGettingUp::OnEnable() {
    // Slightly different speeds keep a crowd from moving in step.
    if (animator) animator->speed = engine().random.Range(0.9f, 1.1f);
    // An object switched off in the middle of a knock-down comes back with no get-up pending.
    getingUp = false;
}

// Sets up the countdown and blocks control; the body's physics is not touched here. The zero in
// elapsedResetBonesTime matters, since ResettingBonesBehaviour takes it as the sign of a new fall.
void AnimCharacterGettingUp::EnableRagdoll() {
    getingUp = true;
    if (Controller) Controller->IsDead = true;
    TimeToWakeUp = static_cast<float>(engine().random.Range(4, 7));
    elapsedResetBonesTime = 0;
    timeToResetBones = 1;
}

void AnimCharacterGettingUp::FixedUpdate() {
    if (!getingUp) return;
    TimeToWakeUp -= engine().time.fixedDeltaTime;
    if (TimeToWakeUp < 0) ResettingBonesBehaviour();
}

BoneTransform AnimCharacterGettingUp::Blend(const BoneTransform& from, const BoneTransform& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    BoneTransform out;
    out.Position = from.Position + (to.Position - from.Position) * t;
    // A quaternion and its negative are the same rotation. A negative dot product means the blend
    // would go the long way round, so the target's sign is flipped first. The mix of two unit
    // quaternions is in general shorter than 1, hence the normalising below.
    engine::Quat b = glm::dot(from.Rotation, to.Rotation) < 0 ? -to.Rotation : to.Rotation;
    out.Rotation = glm::normalize(engine::Quat(from.Rotation.w + (b.w - from.Rotation.w) * t,
                                               from.Rotation.x + (b.x - from.Rotation.x) * t,
                                               from.Rotation.y + (b.y - from.Rotation.y) * t,
                                               from.Rotation.z + (b.z - from.Rotation.z) * t));
    return out;
}

void AnimCharacterGettingUp::ResettingBonesBehaviour() {
    if (!RootBone) return;
    // True on the first step of a get-up only. The parent is moved before the pose is read because
    // reattaching the hips changes their local placement, and the blend must start from the new
    // values.
    if (elapsedResetBonesTime == 0) {
        isFacingUp = RootBone->up().y > 0;
        ResetParentPos(isFacingUp);
        PopulateBoneTransforms(ragdollBoneTransforms);
    }
    elapsedResetBonesTime += engine().time.fixedDeltaTime;
    // With a fixed step of 0.02 seconds and one second to blend, t is 0.5 after 25 steps.
    float t = elapsedResetBonesTime / timeToResetBones;
    if (t < 1) {
        const std::vector<BoneTransform>& standUp = GetStandUpBoneTransforms();
        size_t n = std::min({bones.size(), standUp.size(), ragdollBoneTransforms.size()});
        for (size_t i = 0; i < n; ++i) {
            BoneTransform p = Blend(ragdollBoneTransforms[i], standUp[i], t);
            bones[i]->SetLocalPosition(p.Position);
            bones[i]->SetLocalRotation(p.Rotation);
        }
        return;
    }
    // Repeats every step until the stand-up clip's end clears getingUp: the state keeps playing
    // and the delay to move starts over.
    AnimatorOn(true);
    PlayAnimStand(GetStandUpAnim());
    if (bodyCollider) bodyCollider->EnableRagdollMode(false);
}

void AnimCharacterGettingUp::PopulateBoneTransforms(std::vector<BoneTransform>& array) {
    array.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        array[i].Position = bones[i]->localPosition();
        array[i].Rotation = bones[i]->localRotation();
    }
}

void AnimCharacterGettingUp::PopulateAnimationStartBoneTransforms(const std::string& clipName,
                                                                  std::vector<BoneTransform>& array) {
    if (!animator) return;
    engine::AnimatorState* state = animator->FindState(clipName);
    if (!state || !state->clip || state->clip->name != clipName) return;
    // Sampling poses the live object, so its own world placement is saved here and put back once
    // the bones have been read.
    engine::Vec3 pos = transform()->position();
    engine::Quat rot = transform()->rotation();
    animator->Sample(*state->clip, 0);
    PopulateBoneTransforms(array);
    transform()->SetPositionAndRotation(pos, rot);
}

void AnimCharacterGettingUp::ResetParentPos(bool isUp) {
    engine::Vec3 root = RootBone->position();
    float ownY = transform()->position().y;
    engine::Transform* parent = RootBone->parent();
    // Detached with their world placement kept, the hips stay where they fell while the object
    // turns and moves to them.
    RootBone->SetParent(nullptr, true);
    // The body turns about the vertical only: it stands upright wherever the hips point.
    engine::Vec3 facing = isUp ? RootBone->right() : -RootBone->right();
    facing.y = 0;
    // With the hips' right axis almost vertical there is no heading left to normalise, so the
    // object keeps its rotation.
    if (glm::length(facing) > 1e-4f) transform()->SetRotation(engine::math::LookRotation(glm::normalize(facing)));
    transform()->SetPosition({root.x, ownY, root.z});
    RootBone->SetParent(parent, true);
}

const std::vector<BoneTransform>& AnimCharacterGettingUp::GetStandUpBoneTransforms() const {
    return isFacingUp ? faceUpstandUpBoneTransforms : faceDownstandUpBoneTransforms;
}

// Besides naming the clip, this restarts the wait for control; stopping the old coroutine leaves a
// single one pending. Face up, control returns 2.33 + 0.3 = 2.63 seconds after the last call.
std::string AnimCharacterGettingUp::GetStandUpAnim() {
    StopCoroutine(delayToMove_);
    delayToMove_ = StartCoroutine(IEDelayToMove());
    return isFacingUp ? kFaceUp : kFaceDown;
}

void AnimCharacterGettingUp::PlayAnimStand(const std::string& name) {
    // Asked again while it plays, the state carries on instead of restarting.
    if (animator && !animator->IsInState(name)) animator->Play(name);
}

void AnimCharacterGettingUp::AnimatorOn(bool isOn) {
    if (animator) animator->SetEnabled(isOn);
}

engine::Sequence AnimCharacterGettingUp::IEDelayToMove() {
    timeDelaytoMove = isFacingUp ? kFaceUpDelay : kFaceDownDelay;
    co_await engine::WaitForSeconds(timeDelaytoMove + 0.3f);
    if (bodyCollider && bodyCollider->bodyCollider) bodyCollider->bodyCollider->SetEnabled(true);
    if (Controller) Controller->IsDead = false;
}

}  // namespace game
