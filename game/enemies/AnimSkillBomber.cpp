/*
 * Turns the throw clip's two events into a bomb in flight. The first hides the bomb in the hand,
 * readies a copy of it with its own body and damage, switches the copy on and tweens it to a
 * landing point picked once per throw. The marker, the ground disc and the jump all use that
 * point, and the disc runs for the jump's duration. The second event shows the hand's bomb again.
 */
#include "game/enemies/AnimSkillBomber.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/BomberSkill.h"
#include "game/enemies/EnemyBase.h"

namespace game {

void AnimSkillBomber::Awake() {
    if (!enemyBase)
        if (engine::Transform* parent = transform()->parent())
            enemyBase = parent->gameObject->GetComponent<EnemyBase>();
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->AddEventHandler(kStartSkillEvent, [this] { StartSkill(); });
        animator->AddEventHandler(kEndSkillEvent, [this] { EndSkill(); });
    }
}

void AnimSkillBomber::StartSkill() {
    if (!skillOb) return;
    ObjectPool* pool = ObjectPool::Instance();
    GameController* gc = GameController::Instance();
    // Read from the hand's bomb because the copy gets another parent; it is placed here in world
    // space once it exists.
    const engine::Vec3 from = skillOb->transform.position();
    skillOb->SetActive(false);

    engine::GameObject* bomb = engine().Instantiate(*skillOb, pool ? pool->poolParent : nullptr);
    if (!bomb) return;
    engine::Tweens::Kill(&bomb->transform, true);
    if (auto* box = bomb->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    // Thrown, the bomb needs a body of its own for its contacts; in the hand it has none, so it
    // never becomes a part of the boss's ragdoll.
    if (!bomb->GetComponent<engine::Rigidbody>()) {
        auto* rb = bomb->AddComponent<engine::Rigidbody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
    }
    bomb->transform.SetPosition(from);
    bomb->transform.SetLocalScale(engine::Vec3(1));
    auto* skill = bomb->GetComponent<BomberSkill>();
    if (skill) {
        // Must be set before SetActive(true) below: BomberSkill::OnEnable lights the fuse only on
        // a bomb already marked as thrown.
        skill->isThrown = true;
        // A thrown bomb hits for twice the boss's damage, so 10 on the boss gives 20 here.
        if (enemyBase) skill->Damage = 2 * enemyBase->damage;
    }
    bomb->SetActive(true);

    engine::Vec3 target(0);
    if (gc && gc->currentCharacter) {
        // The lead is drawn anew for each throw. A character at (10, 0, 5) with forward (0, 0, 1)
        // and a lead of 3 gives the target (10, 0.5, 8), and the disc lies at (10, 0, 8).
        const float r = engine().random.Range(0.0f, kMaxLead);
        target =
            gc->currentCharacter->position() + r * gc->currentCharacter->forward() + engine::Vec3(0, 0.5f, 0);
    }
    lastTarget = target;
    if (pool) fx = pool->SpawnFxFromPool(target.x, target.y, target.z, "skillTron");
    if (landWarning) {
        // Taken out from under its old parent on the first throw, so the boss's later movement
        // can't drag it; later throws find it already moved.
        if (pool && landWarning->transform()->parent() != pool->poolParent)
            landWarning->transform()->SetParent(pool->poolParent, true);
        landWarning->transform()->SetPosition(engine::Vec3(target.x, 0, target.z));
        landWarning->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
        landWarning->duration = kFlightSeconds;
        landWarning->Play();
    }
    engine::Tweens::Jump(&bomb->transform, target, kJumpHeight, 1, kFlightSeconds)
        ->SetEase(engine::Ease::Flash);
}

void AnimSkillBomber::EndSkill() {
    if (skillOb) skillOb->SetActive(true);
}

}  // namespace game
