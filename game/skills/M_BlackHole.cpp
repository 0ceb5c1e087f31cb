#include "game/skills/M_BlackHole.h"

#include "game/skills/BlackHole.h"
#include "game/skills/SkillLevelLook.h"

namespace game {

void M_BlackHole::SpawnSkill() {
    if (!Info) return;
    const int holes = HoleCount(Info->level);
    for (int i = 0; i < holes; ++i) {
        // Taking it from the pool switches it on: its swirl and its hum.
        engine::Transform* t = InstanceSkillFromPool(kPoolKey);
        if (!t) continue;
        SkillLevelLook::Show(t->gameObject, Info->level);
        auto* hole = t->gameObject->GetComponent<BlackHole>();
        if (hole) {
            hole->damage2 = Info->otherValue;
            hole->StartCoroutine(hole->IELife());
        }
        t->SetPosition(GetPosNearPlayer(kDistance) + engine::Vec3(0, kHeight, 0));
    }
}

}  // namespace game
