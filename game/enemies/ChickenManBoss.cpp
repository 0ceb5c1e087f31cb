/*
 * Drives the boss with two loops that run side by side: a coroutine that lets out a wave of
 * minions at intervals, and a cooldown counted in the physics step that starts a volley coroutine.
 * Chickens from both are parented under the pool's parent and listed with the wave controller.
 * IsShoot links the volley to the physics step: while it is set, the boss stops turning, so a shot
 * leaves along the facing held during the aim.
 */
#include "game/enemies/ChickenManBoss.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/GroundWarning.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace game {

namespace {

engine::Transform* PoolParent() {
    ObjectPool* pool = ObjectPool::Instance();
    return pool ? pool->poolParent : nullptr;
}

}  // namespace

void ChickenManBoss::Start() {
    EnemyBase::Start();
    SetHealthFull();
    currentMovementSpeed = movementSpeedBase;
    if (UIGamePlay* hud = UIGamePlay::Instance()) {
        hud->ShowUIBoss(true);
        hud->UpdateHpBoss(currentHealth, maxHealthBase);
    }
    // OnEnable acts only once this is set, so an enable that comes before Start does not begin a
    // second minion loop.
    started_ = true;
    minions_ = StartCoroutine(IESpawnChicken());
}

void ChickenManBoss::OnEnable() {
    EnemyBase::OnEnable();
    // Switched off and on again alive (brought back near a character that ran off): the minion
    // loop and a cut volley would otherwise be gone for good, the boss rooted.
    if (started_ && !isDead) {
        // A volley cut between aim and shot leaves IsShoot set and the controller stopped; both
        // are undone here, since nothing resumes that coroutine.
        IsShoot = false;
        if (enemyController) enemyController->Stop(false);
        if (fxline) fxline->Stop();
        minions_ = StartCoroutine(IESpawnChicken(true));
    }
}

void ChickenManBoss::UpdateHealthUI(float current, float maxHealth) {
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->UpdateHpBoss(current, maxHealth);
}

void ChickenManBoss::BatchedPhysicsStep() {
    if (!enemyController || isDead || !gameObject->activeInHierarchy()) return;
    if (!IsShoot) enemyController->LookAtTarget();
    if (!enemyController->CanAttack(rangeAttack)) return;
    // The cooldown runs down only while an attack is possible. It starts at 0, so the first step
    // in reach fires at once. A volley lasts 1 + 5 * (1 + 1) = 11 seconds, less than the 15 set
    // here, so volleys started by this timer do not overlap.
    attackRate -= engine().time.fixedDeltaTime;
    if (attackRate > 0) return;
    attackRate = kVolleyCooldown;
    Attack();
}

void ChickenManBoss::Attack() {
    StartCoroutine(IEShoot());
}

engine::Sequence ChickenManBoss::IESpawnChicken(bool waitFirst) {
    if (waitFirst) co_await engine::WaitForSeconds(kMinionSeconds);
    while (!isDead) {
        if (miniChicken) {
            WaveController* waves = WaveController::Instance();
            const engine::Vec3 at = spawnPos ? spawnPos->position() : transform()->position();
            for (int i = 0; i < kMinionsPerWave; ++i) {
                engine::GameObject* chick = engine().Instantiate(*miniChicken, PoolParent());
                if (!chick) continue;
                chick->transform.SetPosition(at);
                if (auto* hit = chick->GetComponent<EnemyDamage>()) hit->Damage = kMinionDamage;
                if (waves) waves->AddEnemyToList(&chick->transform);
            }
        }
        co_await engine::WaitForSeconds(kMinionSeconds);
    }
}

engine::Sequence ChickenManBoss::IEShoot() {
    co_await engine::WaitForSeconds(kVolleyLead);
    for (int shot = 0; shot < kShotsPerVolley; ++shot) {
        IsShoot = true;
        if (enemyController) enemyController->Stop(true);
        if (fxline) fxline->Play();
        co_await engine::WaitForSeconds(kAimSeconds);
        SpawnChicken();
        IsShoot = false;
        co_await engine::WaitForSeconds(kAfterShot);
        if (enemyController) enemyController->Stop(false);
    }
}

void ChickenManBoss::SpawnChicken() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::BanGa);
    if (!Bullet) return;
    engine::GameObject* shot = engine().Instantiate(*Bullet, PoolParent());
    if (!shot) return;
    shot->transform.SetPosition(transform()->position());
    // Flown, not walked: the chase takes over where it lands, as any listed chicken's.
    auto* flight = shot->GetComponent<EnemyController>();
    if (flight) flight->Stop(true);
    engine::Transform* aim = shootPos ? shootPos : transform();
    const engine::Vec3 p = aim->position();
    const engine::Vec3 f = aim->forward();
    // The flight ends on the ground, ten units along the facing: from (2, 1, 3) looking along +z
    // it lands at (2, 0, 13).
    engine::Tweens::Move(&shot->transform, engine::Vec3(p.x + f.x * kShotReach, 0, p.z + f.z * kShotReach),
                         kShotSeconds)
        ->OnComplete([landed = engine::Ref<EnemyController>(flight)] {
            // The chicken can be gone before its two-second flight ends, so the reference is
            // checked first.
            if (EnemyController* c = landed.Get()) c->Stop(false);
        });
    if (WaveController* waves = WaveController::Instance()) waves->AddEnemyToList(&shot->transform);
}

}  // namespace game
