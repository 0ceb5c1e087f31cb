/*
 * Runs two attacks side by side that share attackRate and IsSkilling. The physics step counts
 * attackRate down and starts the fan, while the ring loop, started on each enabling, adds to
 * attackRate every time round and skips its turn while IsSkilling is set. That flag also halts the
 * turning and the countdown. Fan shurikens are instantiated and later destroyed; ring shurikens
 * come from SkillPools and are switched off for reuse. Death is checked again after each wait,
 * since the boss may die during it.
 */
#include "game/enemies/NinjaMaster.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/GroundWarning.h"
#include "game/shell/AudioManager.h"
#include "game/skills/SkillPools.h"
#include "game/ui/UIGamePlay.h"

namespace game {

namespace {
// A fan shuriken outlives its flight by a little, then goes: thrown copies are not pooled.
constexpr float kFanCopyLifetime = NinjaMaster::kFanSeconds + 0.5f;
// A ring's warning line copy goes once its warning has been shown.
constexpr float kRingLineLifetime = NinjaMaster::kRingHang + 0.5f;

engine::Transform* PoolParent() {
    ObjectPool* pool = ObjectPool::Instance();
    return pool ? pool->poolParent : nullptr;
}
}  // namespace

void NinjaMaster::Start() {
    EnemyBase::Start();
    SetHealthFull();
    // Comes after SetHealthFull, so the bar opens with the refilled health.
    if (opensBossBar)
        if (UIGamePlay* hud = UIGamePlay::Instance()) {
            hud->ShowUIBoss(true);
            hud->UpdateHpBoss(currentHealth, maxHealthBase);
        }
}

void NinjaMaster::OnEnable() {
    EnemyBase::OnEnable();
    // The loop ends for good once it sees isDead, so each enabling needs a new one, which again
    // waits 5 s before its first ring.
    corRing = StartCoroutine(IEPhiTieuQuanhNguoi());
}

void NinjaMaster::UpdateHealthUI(float current, float maxHealth) {
    if (!opensBossBar) return;
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->UpdateHpBoss(current, maxHealth);
}

void NinjaMaster::BatchedPhysicsStep() {
    if (!enemyController || !gameObject->activeInHierarchy() || isDead) return;
    if (IsSkilling) return;
    enemyController->LookAtTarget();
    // The countdown also runs out of reach, so an overdue fan starts the moment the character
    // steps in. With the character in reach throughout, 13 s plus the ring loop's pushes at 5,
    // 11.5 and 18 s puts the first fan at about 22 s.
    attackRate -= engine().time.fixedDeltaTime;
    if (enemyController->CanAttack(rangeAttack) && attackRate <= 0) {
        // Reset before the sequence starts: IsSkilling stays clear for the 3.5 s of warning and
        // wind-up, and a rate left at zero would start another fan on the next step.
        attackRate = kFanRate;
        StartCoroutine(IEPhiTieuLienTuc());
    }
}

engine::Sequence NinjaMaster::IEPhiTieuLienTuc() {
    if (fxLine) fxLine->Play();
    for (GroundWarning* edge : fxLineEdges)
        if (edge) edge->Play();
    co_await engine::WaitForSeconds(kFanWarning);
    // Death ends a volley where it stands: the flags stay as they are.
    if (isDead) co_return;
    if (enemyController && enemyController->enemyAnimator && enemyController->enemyAnimator->animator)
        enemyController->enemyAnimator->animator->SetTrigger(kThrowTrigger);
    co_await engine::WaitForSeconds(kFanThrowDelay);
    if (isDead) co_return;
    // Raised only as the throwing begins, so he still turns during the warning and the physics
    // step holds his heading from here. It stays up for 20 throws of 0.05 s plus the 0.5 s
    // release, about 1.5 s.
    IsSkilling = true;
    enemyController->Stop(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::ShurikenThrowNinja);
    for (int i = 0; i < kFanCount; ++i) {
        ThrowOne();
        co_await engine::WaitForSeconds(kFanInterval);
        if (isDead) co_return;
    }
    co_await engine::WaitForSeconds(kFanRelease);
    if (isDead) co_return;
    enemyController->Stop(false);
    IsSkilling = false;
}

void NinjaMaster::ThrowOne() {
    if (!skillOb) return;
    engine::Transform* parent = PoolParent();
    engine::GameObject* go = engine().Instantiate(*skillOb, parent);
    if (!go) return;
    engine::Transform* t = &go->transform;
    t->SetLocalScale(engine::Vec3(kShurikenScale));
    t->SetPosition(GetPosition());
    if (auto* skill = go->GetComponent<EnemySkillDamage>()) skill->Damage = kShurikenDamage;
    // Whole degrees with the upper end left out, as in NinjaEnemy: a heading of 90 gives 70 to
    // 109.
    const float yaw =
        transform()->eulerAngles().y + static_cast<float>(engine().random.Range(-kFanSpread, kFanSpread));
    t->SetRotation(engine::math::Euler(0, yaw, 0));
    go->SetActive(true);
    // The tween works in the parent's space, so the world-space forward is converted first; under
    // a turned parent the shuriken would otherwise fly off its own heading.
    engine::Tweens::LocalMove(
        t,
        t->localPosition() +
            (parent ? parent->InverseTransformDirection(t->forward()) : t->forward()) * kFanDistance,
        kFanSeconds);
    engine().Destroy(go, kFanCopyLifetime);
}

engine::Sequence NinjaMaster::IEPhiTieuQuanhNguoi() {
    if (!enemyController) co_return;
    co_await engine::WaitForSeconds(kRingFirst);
    std::vector<engine::GameObject*> ring;
    while (!isDead) {
        // Added before the check below, so a turn skipped because of a fan still puts the next fan
        // back by 3 s.
        attackRate += kRingPush;
        if (IsSkilling) {
            co_await engine::WaitForSeconds(kRingPause);
            continue;
        }
        enemyController->Stop(true);
        // The list lives across turns; without the clear, shurikens of earlier rings would be sent
        // out again.
        ring.clear();
        SkillPools* pools = SkillPools::Instance();
        for (int i = 0; i < kRingCount; ++i) {
            engine::GameObject* shuriken = pools ? pools->SpawnFromPool(kRingPoolKey) : nullptr;
            if (!shuriken) continue;
            // A reused shuriken may still carry the tween of its last flight, which would drag it
            // away from the ring and switch it off on completing.
            engine::Tweens::Kill(&shuriken->transform);
            engine::Transform* t = &shuriken->transform;
            t->SetLocalScale(engine::Vec3(kShurikenScale));
            t->SetPosition(GetPosition() + engine::Vec3(0, 1, 0));
            if (auto* skill = shuriken->GetComponent<EnemySkillDamage>()) skill->Damage = kShurikenDamage;
            // Ten steps of 36 degrees close the circle: i = 2 gives 72 and the last gives 324.
            // Under an unturned parent the line for i = 2 then points at 162.
            t->SetLocalRotation(engine::math::Euler(0, kRingStep * static_cast<float>(i), 0));
            if (fxLineThang) {
                if (engine::GameObject* line = engine().Instantiate(*fxLineThang, PoolParent())) {
                    engine::Vec3 under = GetPosition();
                    // On the ground under the boss, where a player reads it.
                    under.y = transform()->position().y;
                    line->transform.SetPosition(under);
                    const engine::Vec3 e = t->eulerAngles();
                    // The line runs along the shuriken's right, the way it will fly.
                    line->transform.SetRotation(engine::math::Euler(0, e.y + 90, e.z));
                    if (auto* warning = line->GetComponentInChildren<GroundWarning>(true)) warning->Play();
                    if (auto* fx = line->GetComponentInChildren<engine::ParticleEffect>(true)) fx->Play();
                    engine().Destroy(line, kRingLineLifetime);
                }
            }
            // Holds just the shurikens the pool handed out, so a short pool gives a ring with
            // gaps.
            ring.push_back(shuriken);
        }
        co_await engine::WaitForSeconds(kRingHang);
        // A ring hung by a boss that has died falls with it: back to the pool unsent.
        if (isDead) {
            for (engine::GameObject* shuriken : ring)
                if (shuriken) shuriken->SetActive(false);
            co_return;
        }
        enemyController->Stop(false);
        for (engine::GameObject* shuriken : ring) {
            if (!shuriken) continue;
            // One that was switched off while it hung is shown again for its flight.
            shuriken->SetActive(true);
            engine::Transform* t = &shuriken->transform;
            engine::Vec3 right = t->right();
            if (glm::length(right) > 0.00001f) right = glm::normalize(right);
            // Back to the pool at the end of its flight, or every ring would take ten more.
            engine::Tweens::Move(t, t->position() + right * kRingDistance, kRingSeconds)
                ->OnComplete([shuriken] { shuriken->SetActive(false); });
        }
        // With the hang a turn takes 6.5 s, half of a 13 s flight, so two rings can be in the air
        // while a third hangs: thirty shurikens in use.
        co_await engine::WaitForSeconds(kRingPause);
    }
}

}  // namespace game
