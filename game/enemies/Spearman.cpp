/*
 * Drives a boss from its physics step, which moves or turns it, counts three cooldowns down and
 * starts at most one attack sequence per step. The sequences and the step talk through two flags:
 * isRushing swaps turning towards the target for moving straight ahead, and isSkilling holds the
 * cooldowns still. Each sequence plays its warning, waits a second and then acts. A separate timed
 * sequence brings in the hazard, which Dead switches off again.
 */
#include "game/enemies/Spearman.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/SpearSkill.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIGamePlay.h"

namespace game {

namespace {

void PlaySound(soundType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

}  // namespace

// Each link may be missing, so callers must expect null; Flag then does nothing.
engine::Animator* Spearman::Anim() const {
    EnemyAnimator* a = enemyController ? enemyController->enemyAnimator : nullptr;
    return a ? a->animator : nullptr;
}

void Spearman::Flag(const char* name, bool on) {
    if (engine::Animator* a = Anim()) a->SetBool(name, on);
}

void Spearman::Start() {
    EnemyBase::Start();
    rb = GetComponent<engine::Rigidbody>();
    if (UIGamePlay* hud = UIGamePlay::Instance()) {
        hud->ShowUIBoss(true);
        hud->UpdateHpBoss(currentHealth, maxHealthBase);
    }
    if (SkillJumpAttack) SkillJumpAttack->Damage = damage;
    // Kept as a flag so that OnEnable can tell that a wait was cut off and start it again, with
    // the full ten seconds.
    spearEventDue = spearEvent != nullptr;
    if (spearEventDue) StartCoroutine(IESpearEvent());
}

void Spearman::OnEnable() {
    EnemyBase::OnEnable();
    // A living boss switched off and on again (brought back near the character) lost its
    // sequences half-way: without this it would dash on for ever, or never attack again.
    if (isDead) return;
    // The sequences that would have cleared these flags are gone, so they are put back by hand,
    // along with the hidden rush hit and the spear in hand.
    isRushing = false;
    isSkilling = false;
    ShowRushHit(false);
    if (SpearObSkin) SpearObSkin->SetActive(true);
    if (spearEventDue && !spearEventOb) StartCoroutine(IESpearEvent());
}

engine::Sequence Spearman::IESpearEvent() {
    co_await engine::WaitForSeconds(kSpearEventDelay);
    ObjectPool* pool = ObjectPool::Instance();
    // The hazard goes under the pool's parent and not under the boss, so switching the boss off
    // does not take it along; Dead has to do that.
    if (engine::GameObject* hazard = engine().Instantiate(*spearEvent, pool ? pool->poolParent : nullptr))
        spearEventOb.Reset(hazard);
    spearEventDue = false;
}

void Spearman::UpdateHealthUI(float current, float maxHealth) {
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->UpdateHpBoss(current, maxHealth);
}

void Spearman::Dead(bool isDelay) {
    // The spears around the character end with their boss.
    if (spearEventOb) spearEventOb->SetActive(false);
    EnemyBase::Dead(isDelay);
}

void Spearman::BatchedPhysicsStep() {
    if (!enemyController || !gameObject->activeInHierarchy() || isDead) return;
    const float dt = engine().time.fixedDeltaTime;
    engine::Transform* self = transform();
    if (isRushing) {
        engine::Vec3 f = self->forward();
        if (glm::length(f) > 0.00001f) f = glm::normalize(f);
        if (rb) rb->MovePosition(self->position() + f * currentMovementSpeed * dt);
    } else {
        // Left alone during a dash or leap, so the clip may move the model there.
        if (rootBone) {
            rootBone->SetLocalPosition(engine::Vec3(0));
            rootBone->SetLocalRotation(engine::Quat(1, 0, 0, 0));
        }
        if (engine::Transform* t = enemyController->Target()) {
            engine::Vec3 goal = t->position();
            // Levelled to the boss's own height, so he turns without tipping up or down; the
            // distance check below skips a goal that gives no direction.
            goal.y = self->position().y;
            if (glm::length(goal - self->position()) > 0.0001f) {
                // One turn at a time: a new step's look replaces the last one's.
                engine::Tweens::Kill(self);
                engine::Tweens::LookAt(self, goal, 0.3f);
            }
        }
    }

    if (!isSkilling) {
        rushCooldown -= dt;
        spearRainCooldown -= dt;
        jumpCooldown -= dt;
    }

    // The order of the branches is the priority: with the dash and the leap both ready within 10,
    // the dash wins. It then pushes the other two back, so a leap standing at 0 goes to 3, and
    // that time only runs down once isSkilling clears.
    if (enemyController->CanAttack(kRushReach) && rushCooldown <= 0) {
        rushCooldown = kRushCooldown;
        jumpCooldown += kPush;
        spearRainCooldown += kPush;
        isSkilling = true;
        Rush();
    } else if (enemyController->CanAttack(kJumpReach) && jumpCooldown <= 0) {
        if (fxLine) fxLine->Play();
        isSkilling = true;
        jumpCooldown = kJumpCooldown;
        JumpAttack();
        // Raises all three cooldowns, the leap's own included, so the next leap is 15 + 3 = 18 s
        // of counted time away.
        DelaySkillTime();
    } else if (enemyController->CanAttack(kRainReach) && spearRainCooldown <= 0) {
        if (engine::Animator* a = Anim()) a->SetTrigger("Throw");
        spearRainCooldown = kRainCooldown;
        isSkilling = true;
        rushCooldown += kPush;
        jumpCooldown += kPush;
        PlaySound(soundType::NemGiaoboss);
        StartCoroutine(IEMuaGiao());
    }
}

void Spearman::ShowRushHit(bool on) {
    if (!rushHit) return;
    if (on)
        if (auto* hit = rushHit->GetComponent<EnemySkillDamage>()) hit->Damage = damage;
    rushHit->SetActive(on);
}

void Spearman::Rush() {
    StartCoroutine(IERush());
}

void Spearman::JumpAttack() {
    StartCoroutine(IEJump());
}

void Spearman::DelaySkillTime() {
    rushCooldown += kPush;
    spearRainCooldown += kPush;
    jumpCooldown += kPush;
}

// One second of warning, then 1.5 s of dash. isRushing is still false during the warning, so the
// boss keeps turning to the target until the dash fixes his heading.
engine::Sequence Spearman::IERush() {
    if (fxLine) fxLine->Play();
    enemyController->Stop(true);
    Flag("Rush", true);
    co_await engine::WaitForSeconds(1);
    PlaySound(soundType::tuchuongspear);
    Flag("Rush", false);
    if (fxWind) fxWind->Play();
    if (fxRush) fxRush->Play();
    isRushing = true;
    engine::Tweens::Kill(transform());  // the last turn stops here: the dash keeps this heading
    UpdateSpeed(3, 1);
    PlaySound(soundType::Speardam);
    ShowRushHit(true);
    co_await engine::WaitForSeconds(1.5f);
    ShowRushHit(false);
    enemyController->Stop(false);
    isRushing = false;
    isSkilling = false;
}

// Shares the dash's straight movement through isRushing, but for 2.5 s and without showing
// rushHit.
engine::Sequence Spearman::IEJump() {
    if (fxLine) fxLine->Play();
    enemyController->Stop(true);
    co_await engine::WaitForSeconds(1);
    isRushing = true;
    engine::Tweens::Kill(transform());  // the last turn stops here: the dash keeps this heading
    Flag("Jump", true);
    PlaySound(soundType::BOssnhay);
    UpdateSpeed(2, 1);
    co_await engine::WaitForSeconds(2.5f);
    enemyController->Stop(false);
    isRushing = false;
    isSkilling = false;
}

engine::Sequence Spearman::IEMuaGiao() {
    if (fxRainLine) fxRainLine->Play();
    enemyController->Stop(true);
    co_await engine::WaitForSeconds(1);
    if (SpearObSkin) SpearObSkin->SetActive(false);
    enemyController->Stop(false);
    for (int i = 0; i < kRainRows; ++i) {
        const float r = engine().random.Range(0.5f, 1.0f);
        // Rows reach further out as i grows, with a random spread: row 10 falls 5 to 10 ahead.
        // Position and heading are read anew for each row, so the rain follows a boss who moves or
        // turns meanwhile.
        const engine::Vec3 p = GetPosition() + r * static_cast<float>(i) * transform()->forward();
        SpawnSpear(p);
        SpawnSpear(p + engine::Vec3(1, 0, 0));
        SpawnSpear(p - engine::Vec3(1, 0, 0));
        co_await engine::WaitForSeconds(0.05f);
    }
    co_await engine::WaitForSeconds(0.15f);
    PlaySound(soundType::MuaGiao);
    co_await engine::WaitForSeconds(0.5f);
    if (SpearObSkin) SpearObSkin->SetActive(true);
    if (spearEventDue && !spearEventOb) StartCoroutine(IESpearEvent());
}

void Spearman::SpawnSpear(const engine::Vec3& p) {
    // Each spear carries a third of the boss's damage, so 30 becomes 10.
    if (!SpearSkill::Drop(p, damage / 3)) return;
    ++spearsDropped;
    // The first spear that drops already lets the cooldowns run again, while the remaining rows
    // are still falling.
    isSkilling = false;
}

}  // namespace game
