/*
 * On the cast's attack event, throws copies of one cyclone template outward from the boss, each
 * along the flattened forward of a child of Skills. This override never calls the base Attack.
 * Each copy gets its damage and its end-of-life flag before it is switched on, and a tween then
 * carries it away.
 */
#include "game/enemies/AnimSkillScarecrow.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/CycloneEnemy.h"
#include "game/enemies/EnemyBase.h"
#include "game/shell/AudioManager.h"

namespace game {

void AnimSkillScarecrow::Attack() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::scarecrow);
    if (!cyclone || !Skills) return;
    ObjectPool* pool = ObjectPool::Instance();
    engine::Transform* parent = pool ? pool->poolParent : nullptr;
    const engine::Vec3 from = transform()->position();
    // Fewer than three children simply means fewer cyclones.
    for (int index = 0; index < kCyclones && index < Skills->childCount(); ++index) {
        engine::GameObject* copy = engine().Instantiate(*cyclone, parent);
        if (!copy) continue;
        copy->transform.SetPosition(from);
        auto* hit = copy->GetComponent<CycloneEnemy>();
        if (hit) {
            hit->destroyWhenDone = true;
            if (m_EnemyBase) hit->Damage = m_EnemyBase->damage;
        }
        copy->SetActive(true);
        // Flattened: a cyclone runs along the ground even if the boss leans.
        engine::Vec3 dir = Skills->GetChild(index)->forward();
        dir.y = 0;
        if (glm::length(dir) < 0.0001f) continue;
        // Brought back to length 1 after flattening: (0.6, 0.8, 0) flattens to length 0.6, which
        // would carry the cyclone 30 units instead of 50.
        dir = glm::normalize(dir);
        engine::Tweens::Move(&copy->transform, from + dir * kThrowDistance, kThrowSeconds);
    }
}

}  // namespace game
