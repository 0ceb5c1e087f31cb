/*
 * Releases pooled snakes while keeping a count of those alive, raised here and lowered through
 * SnakeGone. Each snake is given a pointer back to this manager.
 */
#include "game/skills/M_SnakeRelease.h"

#include "engine/core/GameObject.h"
#include "game/skills/SnakeRelease.h"

namespace game {

void M_SnakeRelease::SpawnSkill() {
    const int quantity = Info ? Info->quantity : 0;
    for (int i = 0; i < quantity; ++i) {
        // With quantity 2, a first firing brings the count to 2; a second adds one snake and skips
        // its other pass.
        if (count > quantity) continue;
        engine::Transform* t = InstanceSkillFromPool(kPoolKey);
        if (!t) continue;
        ++count;
        auto* snake = t->gameObject->GetComponent<SnakeRelease>();
        if (snake) {
            snake->m_SnakeRelease = this;
            snake->StartSkill();
        }
        t->SetPosition(GetPosAroundPlayer(kSpawnRadius));
    }
}

void M_SnakeRelease::SnakeGone() {
    if (count > 0) --count;
}

}  // namespace game
