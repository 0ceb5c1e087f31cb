/*
 * Gives a thrown bomb three ways to go off: the fuse, the ground or the pickup sphere. All end in
 * Explode, which deals the blast and switches the bomb off, and that in turn destroys it through
 * OnDisable.
 */
#include "game/enemies/BomberSkill.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/player/CharacterBodyCollider.h"
#include "game/shell/AudioManager.h"

namespace game {

void BomberSkill::OnEnable() {
    if (isThrown) StartCoroutine(IEFuse());
}

void BomberSkill::OnDisable() {
    if (isThrown) engine().Destroy(gameObject);
}

engine::Sequence BomberSkill::IEFuse() {
    co_await engine::WaitForSeconds(kLifetime);
    Explode();
}

void BomberSkill::OnTriggerEnter(engine::Collider* other) {
    if (!other || !isThrown || !gameObject->activeSelf()) return;
    EnemySkillDamage::OnTriggerEnter(other);
    // The touch handled by the base may have switched the bomb off; a spent bomb must not explode
    // too.
    if (!gameObject->activeSelf()) return;
    const int layer = other->gameObject->layer();
    if (layer == kGroundLayer || layer == kPickupSphereLayer) Explode();
}

void BomberSkill::Explode() {
    const engine::Vec3 p = transform()->position();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(p.x, p.y, p.z, "Bom");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::bombexplosion);
    GameController* gc = GameController::Instance();
    if (gc && gc->currentCharacter) {
        engine::Vec3 d = gc->currentCharacter->position() - p;
        // Height is ignored: an offset of (0.9, 2, 1.2) measures 1.5 and is still hit.
        d.y = 0;
        if (glm::length(d) <= kBlastRadius)
            if (auto* body = gc->currentCharacter->gameObject->GetComponent<CharacterBodyCollider>())
                body->TakeDamage(Damage, gameObject);
    }
    // The tween is stopped before the switch-off, since OnDisable then destroys the object it
    // moves.
    engine::Tweens::Kill(transform(), false);
    gameObject->SetActive(false);
}

}  // namespace game
