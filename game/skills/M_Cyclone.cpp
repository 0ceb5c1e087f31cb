/*
 * Takes one tornado from the pool for each unit of the level's quantity, places it at the manager,
 * shows the level's look and starts it.
 */
#include "game/skills/M_Cyclone.h"

#include "game/skills/Cyclone.h"
#include "game/skills/SkillLevelLook.h"

namespace game {

void M_Cyclone::SpawnSkill() {
    if (!Info) return;
    for (int i = 0; i < Info->quantity; ++i) {
        engine::Transform* t = InstanceSkillFromPool(kPoolKey);
        if (!t) continue;
        t->SetPosition(transform()->position());
        SkillLevelLook::Show(t->gameObject, Info->level);
        if (auto* cyclone = t->gameObject->GetComponent<Cyclone>()) cyclone->StartSkill2();
    }
}

}  // namespace game
