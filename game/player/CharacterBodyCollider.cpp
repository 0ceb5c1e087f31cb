/*
 * Passes hits on the body to the CharacterBase at the root of the hierarchy, and switches body and
 * limbs between animation and ragdoll. Awake has to gather the limbs before it turns the ragdoll
 * off, because EnableRagdollMode works through ListRbPart. Start then looks up the CharacterBase;
 * a hit that arrives without one is ignored. What a hit really cost goes on to the run's data
 * under the name SourceName builds.
 */
#include "game/player/CharacterBodyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/core/InGameData.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/CharacterBase.h"

namespace game {

void CharacterBodyCollider::Awake() {
    animator = GetComponent<engine::Animator>();
    bodyCollider = GetComponent<engine::CapsuleCollider>();
    Rb = GetComponent<engine::Rigidbody>();
    ragdoll = GetComponent<engine::Ragdoll>();
    ListRbPart.clear();
    std::vector<engine::Rigidbody*> bodies;
    gameObject->GetComponentsInChildren<engine::Rigidbody>(bodies, true);
    for (engine::Rigidbody* b : bodies) {
        // The body's own rigidbody is told apart by object name alone, so a limb must not share
        // this object's name or it stays out of the ragdoll.
        if (b->gameObject->name == gameObject->name) continue;
        ListRbPart.push_back(b);
        // Keeps limbs from stretching away from their joints when the solver falls behind.
        if (auto* joint = b->gameObject->GetComponent<engine::CharacterJoint>()) joint->SetProjection(true);
    }
    EnableRagdollMode(false);
}

void CharacterBodyCollider::Start() { humanBase = transform()->root()->gameObject->GetComponent<CharacterBase>(); }

void CharacterBodyCollider::TakeDamage(float damage, const engine::GameObject* source) {
    if (!humanBase) return;
    const float lost = humanBase->TakeDamage(damage);
    // The count uses what CharacterBase reports as lost, not the damage asked for, so a hit that
    // cost nothing leaves no entry.
    if (lost <= 0) return;
    if (GameController* gc = GameController::CachedInstance())
        if (gc->inGameData) gc->inGameData->Hurt(SourceName(source), lost);
}

std::string CharacterBodyCollider::SourceName(const engine::GameObject* source) {
    if (!source) return "unknown";
    const engine::GameObject* owner = nullptr;
    if (const EnemyBase* enemy = source->GetComponentInParent<EnemyBase>()) owner = enemy->gameObject;
    // A source that is the enemy's own object gives its plain name, "Monk" rather than
    // "Monk/Monk".
    if (!owner || owner == source) return source->name;
    return owner->name + "/" + source->name;
}

void CharacterBodyCollider::EnableRagdollMode(bool IsEnable) {
    if (animator) animator->SetEnabled(!IsEnable);
    if (Rb) Rb->SetKinematic(IsEnable);
    if (ragdoll) ragdoll->SetRagdoll(IsEnable);
    for (engine::Rigidbody* part : ListRbPart) {
        if (!part) continue;
        part->SetKinematic(!IsEnable);
        if (auto* c = part->gameObject->GetComponent<engine::Collider>()) c->SetEnabled(IsEnable);
    }
}

}  // namespace game
