#include "game/enemies/SkillDuongChemDoc.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/player/CharacterBodyCollider.h"

namespace game {

void SkillDuongChemDoc::Awake() {
    if (!parent) parent = transform()->parent();
    // A body of its own keeps the trigger awake, so it finds a character standing still. Added
    // on its first showing, after the boss has listed its ragdoll's parts.
    if (!GetComponent<engine::Rigidbody>()) gameObject->AddComponent<engine::Rigidbody>()->SetKinematic(true);
}

void SkillDuongChemDoc::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (auto* body = other->gameObject->GetComponent<CharacterBodyCollider>()) body->TakeDamage(Damage, gameObject);
}

void SkillDuongChemDoc::StartSkill() {
    engine::Tweens::Kill(transform(), true);
    engine::Transform* from = parent ? parent : transform()->parent();
    engine::Vec3 start = transform()->position();
    engine::Vec3 dir = transform()->forward();
    if (from) {
        dir = from->forward();
        start = from->position();
        transform()->SetPosition(start);
        transform()->SetRotation(from->rotation());
    }
    if (glm::length(dir) > 0.00001f) dir = glm::normalize(dir);
    engine::Tweens::Move(transform(), start + dir * kDistance, kFlightSeconds);
    if (corDeactive) StopCoroutine(corDeactive);
    // Free of the boss, so it flies on where it was sent whatever he does next.
    if (ObjectPool* pool = ObjectPool::Instance()) transform()->SetParent(pool->transform(), true);
    corDeactive = StartCoroutine(IEDeactive());
}

engine::Sequence SkillDuongChemDoc::IEDeactive() {
    co_await engine::WaitForSeconds(kFlightSeconds);
    corDeactive = {};
    gameObject->SetActive(false);
}

}  // namespace game
