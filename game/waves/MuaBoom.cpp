/*
 * Paces a short series of bombs from one coroutine and aims each bomb at the moment it is thrown.
 * Start runs StartSkill, which starts IESpawn; that instantiates a bomb, sets its scale and damage
 * and passes it to Shoot. Shoot places it, turns it and leaves the fall to a tween, so the next
 * bomb can start while earlier ones are still moving.
 */
#include "game/waves/MuaBoom.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemySkillDamage.h"

namespace game {

const engine::Vec3 MuaBoom::kStartFromCamera{-15, 20, 4};

void MuaBoom::Start() {
    StartSkill();
}

void MuaBoom::StartSkill() {
    StartCoroutine(IESpawn());
}

engine::Sequence MuaBoom::IESpawn() {
    for (int i = 0; i < kBombs; ++i) {
        ObjectPool* pool = ObjectPool::Instance();
        engine::GameObject* bomb =
            bom ? engine().Instantiate(*bom, pool ? pool->poolParent : nullptr) : nullptr;
        if (bomb) {
            bomb->transform.SetLocalScale(engine::Vec3(1));
            if (auto* damage = bomb->GetComponent<EnemySkillDamage>()) damage->Damage = kBombDamage;
            Shoot(bomb);
        }
        // No wait follows the last bomb: seven throws have six gaps, 4.8 s from first to last.
        if (i + 1 < kBombs) co_await engine::WaitForSeconds(kBombGap);
    }
}

void MuaBoom::Shoot(engine::GameObject* ob) {
    if (!ob) return;
    GameController* gc = GameController::Instance();
    engine::Vec3 rig = gc && gc->currentCharacter ? gc->currentCharacter->position() : engine::Vec3(0);
    if (gc && gc->mainCamera) rig = gc->mainCamera->GetPos();
    engine::Transform* t = &ob->transform;
    t->SetPosition(rig + kStartFromCamera);
    const engine::Vec3 target = gc ? gc->GetPosAroundPlayer(kAroundCharacter) : engine::Vec3(0);
    if (glm::distance(target, t->position()) > 1e-4f) t->LookAt(target);
    engine::Tweens::Move(t, target, kFallSeconds)->SetEase(engine::Ease::InBounce);
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnFxFromPool(target.x, target.y, target.z, "skillTron");
}

}  // namespace game
