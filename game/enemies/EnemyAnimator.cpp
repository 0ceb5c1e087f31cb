/*
 * Gets a knocked-down enemy back on its feet. Awake stores the first frame of both stand-up clips
 * as bone poses, and EnableRagdoll sets a timer that FixedUpdate counts down. Once it has run out,
 * each physics step carries the blend from the fallen pose toward the stored one; then the
 * animator takes over with the clip, and a delayed coroutine returns collider and movement. All
 * pose lists are indexed like bones, so the bone list must not be reordered after Awake.
 */
#include "game/enemies/EnemyAnimator.h"

#include <algorithm>

#include "engine/anim/Rig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"

namespace game {

namespace {

void CollectBones(engine::Transform* t, std::vector<engine::Transform*>& out) {
    out.push_back(t);
    for (engine::Transform* c : t->children()) CollectBones(c, out);
}

engine::Quat BlendRotation(const engine::Quat& a, engine::Quat b, float t) {
    // The two signs of a quaternion are one rotation; blending toward the nearer one keeps a
    // limb from swinging the long way round.
    if (glm::dot(a, b) < 0) b = -b;
    // The weighted sum is shorter than a unit quaternion unless both ends agree, so it is
    // normalized. After the sign flip the two cannot cancel out, which leaves a length to divide
    // by.
    return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

void EnemyAnimator::Awake() {
    enemyController = GetComponent<EnemyController>();
    enemyBodyCollider = GetComponent<EnemyBodyCollider>();
    if (transform()->childCount() > 0) animator = transform()->GetChild(0)->gameObject->GetComponent<engine::Animator>();

    if (!RootBone) {
        // Inactive parts are searched too, and if several names carry the hips tag the last one
        // found is kept.
        for (engine::Rigidbody* rbPart : gameObject->GetComponentsInChildren<engine::Rigidbody>(true))
            if (rbPart->gameObject->name.find(engine::Rig::kHipsTag) != std::string::npos) RootBone = rbPart->transform();
    }
    if (!RootBone) return;

    bones.clear();
    CollectBones(RootBone, bones);
    // Sized before sampling, so a clip that cannot be found leaves default transforms and the
    // blend can still index every bone.
    faceDownstandUpBoneTransforms.assign(bones.size(), BoneTransform{});
    faceUpstandUpBoneTransforms.assign(bones.size(), BoneTransform{});
    ragdollBoneTransforms.assign(bones.size(), BoneTransform{});

    PopulateAnimationStartBoneTransforms(faceDownAnimName, faceDownstandUpBoneTransforms);
    PopulateAnimationStartBoneTransforms(faceUpAnimName, faceUpstandUpBoneTransforms);
}

void EnemyAnimator::OnEnable() {
    // Crowds of one kind would otherwise run in step.
    if (animator) animator->speed = engine().random.Range(0.9f, 1.1f);
    // An enemy switched off while lying must not resume its old get-up when it comes back.
    getingUp = false;
}

bool EnemyAnimator::BodyIsDead() const {
    const EnemyBase* enemy = enemyController ? enemyController->enemyBase : GetComponent<EnemyBase>();
    return enemy && enemy->isDead;
}

void EnemyAnimator::FixedUpdate() {
    if (!getingUp || bones.empty()) return;
    // A dead enemy stays down: its get-up stops wherever the killing hit caught it.
    if (BodyIsDead()) return;
    // The timer is left to run on below zero, so each later step falls through to the blend as
    // well.
    TimeToWakeUp -= engine().time.fixedDeltaTime;
    if (TimeToWakeUp >= 0) return;
    ResettingBonesBehaviour();
}

void EnemyAnimator::PlayAttackNormal() {
    if (animator) animator->SetTrigger(kAttackTrigger);
}

void EnemyAnimator::EnableRagdoll() {
    getingUp = true;
    if (enemyController) enemyController->isStop = true;
    // A pending walk-on from an earlier get-up would free the enemy while it lies.
    if (corDelayToMove) {
        StopCoroutine(corDelayToMove);
        corDelayToMove = {};
    }
    // Drawn with integer bounds, so the lying time is a whole number of seconds.
    TimeToWakeUp = static_cast<float>(engine().random.Range(4, 7));
    if (enemyBodyCollider) enemyBodyCollider->EnableRagdollMode(true);
    // Exactly zero is the mark by which ResettingBonesBehaviour knows the first step of a new
    // blend.
    elapsedResetBonesTime = 0;
    timeToResetBones = 1;
}

void EnemyAnimator::ResettingBonesBehaviour() {
    const float dt = engine().time.fixedDeltaTime;
    const bool firstStep = elapsedResetBonesTime == 0;
    if (firstStep) {
        // The facing picks both the target pose and the clip, so it is settled before either is
        // asked for.
        isFacingUp = RootBone->up().y > 0;
        if (EnemyBase* enemy = enemyController ? enemyController->enemyBase : GetComponent<EnemyBase>())
            enemy->ResetParentPos(isFacingUp);
        // Captured after ResetParentPos, which moves the enemy under its body and so changes the
        // hips' local position and rotation. A snapshot taken earlier would make the body jump
        // when the blend writes it back.
        PopulateBoneTransforms(ragdollBoneTransforms);
        const std::vector<BoneTransform>& target = GetStandUpBoneTransforms();
        blendBones_.clear();
        for (size_t i = 0; i < bones.size(); ++i)
            if (ragdollBoneTransforms[i].Position != target[i].Position ||
                ragdollBoneTransforms[i].Rotation != target[i].Rotation)
                blendBones_.push_back(static_cast<uint16_t>(i));
        // The parts stop simulating while the pose is written, so the solver does not fight it.
        if (enemyBodyCollider)
            for (engine::Rigidbody* part : enemyBodyCollider->ListRbPart) part->SetKinematic(true);
    }
    // Read before the time is advanced: true on the step that completes the blend, false on any
    // step after it.
    const bool wasBlending = elapsedResetBonesTime < timeToResetBones;
    elapsedResetBonesTime += dt;
    const float t = elapsedResetBonesTime / timeToResetBones;

    if (t < 1) {
        // With a physics step of 0.02 seconds the first write is 2% of the way to the stand-up
        // pose, and half a second in it is 50%.
        const float k = std::clamp(t, 0.0f, 1.0f);
        const std::vector<BoneTransform>& standUp = GetStandUpBoneTransforms();
        for (uint16_t i : blendBones_) {
            const BoneTransform& from = ragdollBoneTransforms[i];
            const BoneTransform& to = standUp[i];
            bones[i]->SetLocalPosition(from.Position + (to.Position - from.Position) * k);
            bones[i]->SetLocalRotation(BlendRotation(from.Rotation, to.Rotation, k));
        }
        return;
    }

    // From here the bones are no longer written by hand; the animator must be on before a state is
    // played.
    AnimatorOn(true);
    const char* state = GetStandUpAnim();
    // The blend ends on the clip's first frame, so the first ask starts the clip from there even
    // when a second knock-back caught the enemy in the middle of it.
    if (wasBlending && animator)
        animator->Play(state);
    else
        PlayAnimStand(state);
    if (enemyBodyCollider) enemyBodyCollider->EnableRagdollMode(false);
}

const std::vector<BoneTransform>& EnemyAnimator::GetStandUpBoneTransforms() const {
    return isFacingUp ? faceUpstandUpBoneTransforms : faceDownstandUpBoneTransforms;
}

const char* EnemyAnimator::GetStandUpAnim() {
    if (corDelayToMove) StopCoroutine(corDelayToMove);
    corDelayToMove = StartCoroutine(IEDelayToMove());
    return isFacingUp ? faceUpAnimName : faceDownAnimName;
}

engine::Sequence EnemyAnimator::IEDelayToMove() {
    timeDelaytoMove = isFacingUp ? kFaceUpDelay : kFaceDownDelay;
    // Face up this waits 2.33 + 0.3 = 2.63 seconds, face down 3.64 + 0.3 = 3.94.
    co_await engine::WaitForSeconds(timeDelaytoMove + kDelayPad);
    // The wait is over, so the handle is dropped before anyone tries to stop it.
    corDelayToMove = {};
    // The enemy may have been killed during the wait; a dead one gets neither its collider nor its
    // movement back.
    if (BodyIsDead()) co_return;
    EnemyBase* enemy = enemyController ? enemyController->enemyBase : GetComponent<EnemyBase>();
    if (enemy) enemy->SetBoxCollider(true);
    if (enemyController) enemyController->isStop = false;
}

void EnemyAnimator::PlayAnimStand(std::string_view name) {
    // Asking again for a state already playing would restart its clip, so that case is skipped.
    if (animator && !animator->IsInState(name)) animator->Play(name);
}

void EnemyAnimator::AnimatorOn(bool IsOn) {
    if (animator) animator->SetEnabled(IsOn);
}

void EnemyAnimator::ResetBone() {
    const std::vector<BoneTransform>& standUp = GetStandUpBoneTransforms();
    for (size_t i = 0; i < bones.size() && i < standUp.size(); ++i) {
        bones[i]->SetLocalPosition(standUp[i].Position);
        bones[i]->SetLocalRotation(standUp[i].Rotation);
    }
}

void EnemyAnimator::PopulateBoneTransforms(std::vector<BoneTransform>& array) const {
    array.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        array[i].Position = bones[i]->localPosition();
        array[i].Rotation = bones[i]->localRotation();
    }
}

void EnemyAnimator::PopulateAnimationStartBoneTransforms(std::string_view clipName, std::vector<BoneTransform>& array) {
    if (!animator) return;
    engine::AnimatorState* state = animator->FindState(clipName);
    // The state's clip must carry the same name; otherwise the array keeps the default transforms
    // from Awake.
    if (!state || !state->clip || state->clip->name != clipName) return;

    engine::Transform* self = transform();
    // Sampling can shift the enemy's own transform along with the bones, so its place is kept
    // apart from the pose and put back last.
    const engine::Vec3 position = self->position();
    const engine::Quat rotation = self->rotation();
    // The rig is put back as it was, so sampling when the enemy is made leaves no lying pose.
    std::vector<engine::BonePose> before;
    engine::Rig::CapturePose(*animator->transform(), before);

    animator->Sample(*state->clip, 0);
    PopulateBoneTransforms(array);

    engine::Rig::ApplyPose(before);
    self->SetPositionAndRotation(position, rotation);
}

}  // namespace game
