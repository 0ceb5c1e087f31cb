/*
 * Drops a projectile from beside the camera onto a point near the player each time it is enabled.
 * Shoot places it, picks the target, starts the tween and marks the spot; the first touch of
 * ground or pickup layer then calls Land. Landing plays the impact, may release a group of
 * chickens into the wave, hides the body and destroys the object after a delay.
 */
#include "game/enemies/ChickenBoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"
#include "game/waves/WaveController.h"

namespace game {

const engine::Vec3 ChickenBoom::kStartFromCamera{-15, 0, 4};

namespace {

// Falls back from the camera to the character, then to the origin, so a start point exists in
// every case.
engine::Vec3 CameraRigPosition(GameController* gc) {
    if (gc && gc->mainCamera) return gc->mainCamera->GetPos();
    return gc && gc->currentCharacter ? gc->currentCharacter->position() : engine::Vec3(0);
}

}  // namespace

void ChickenBoom::Awake() {
    EnemySkillDamage::Awake();
    coll = GetComponent<engine::SphereCollider>();
}

void ChickenBoom::OnEnable() {
    EnemySkillDamage::OnEnable();
    // Cleared before the shot, so this flight can land once.
    landed = false;
    Shoot();
}

void ChickenBoom::Shoot() {
    GameController* gc = GameController::Instance();
    engine::Transform* self = transform();
    // A fixed offset from the camera: a rig at (10, 12, 0) starts the fall at (-5, 12, 4).
    self->SetPosition(CameraRigPosition(gc) + kStartFromCamera);
    target = gc ? gc->GetPosForwardAroundPlayer(3, 20) : engine::Vec3(0);
    // Looking at a point it already stands on would give no direction to face.
    if (glm::distance(target, self->position()) > 1e-4f) self->LookAt(target);
    engine::Tweens::Move(self, target, kFallSeconds)->SetEase(engine::Ease::InBounce);
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnFxFromPool(target.x, target.y, target.z, "skillTron");
}

void ChickenBoom::OnTriggerEnter(engine::Collider* other) {
    EnemySkillDamage::OnTriggerEnter(other);
    // Ground and pickup sphere can both be touched in one fall; the flag keeps the second touch
    // from landing it again and releasing more chickens.
    if (!other || landed) return;
    const int layer = other->gameObject->layer();
    if (layer != kGroundLayer && layer != kPickupLayer) return;
    Land();
}

void ChickenBoom::Land() {
    landed = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::GaNo);
    if (fxImpact) {
        // The impact may carry its own blast zone, which wakes with it.
        fxImpact->gameObject->SetActive(true);
        fxImpact->Play();
    }

    if (isHasChicken) {
        ObjectPool* pool = ObjectPool::Instance();
        WaveController* waves = WaveController::Instance();
        engine::Random& random = engine().random;
        const engine::Vec3 p = transform()->position();
        for (int i = 0; pool && i < kChickens; ++i) {
            engine::GameObject* chicken = pool->SpawnEnemyFromPool("Chicken");
            if (!chicken) continue;
            // Scattered up to 2 units around the landing point and raised by 1, so heights run
            // from 1 below it to 3 above.
            chicken->transform.SetPosition(p + random.insideUnitSphere() * 2.0f + engine::Vec3(0, 1, 0));
            chicken->SetActive(true);
            // Adds the chicken to the wave controller's list, as it was spawned outside that
            // controller.
            if (waves) waves->AddEnemyToList(&chicken->transform);
        }
    }

    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(0.2f, 0.7f);
    if (rb) rb->SetKinematic(true);
    // Hides the body but spares meshes under the impact effect, which still has to be seen.
    for (engine::MeshRenderer* mesh : gameObject->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (!fxImpact || !mesh->transform()->IsChildOf(fxImpact->transform())) mesh->SetEnabled(false);
    // The delay keeps the object, and the impact effect if it is a child, alive long enough to
    // play.
    engine().Destroy(gameObject, kLingerSeconds);
}

}  // namespace game
