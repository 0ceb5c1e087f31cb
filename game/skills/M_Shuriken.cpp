/*
 * Sends pooled shuriken out from the manager, each turned by its index times an equal spacing:
 * five go at 0, 72, 144, 216 and 288 degrees.
 */
#include "game/skills/M_Shuriken.h"

#include "game/skills/Shuriken.h"

namespace game {

void M_Shuriken::SpawnSkill() {
    const int count = Info ? Info->quantity : 0;
    const int spacing = StarSpacing(count);
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = InstanceSkillFromPool(kPoolKey);
        if (!t) continue;
        t->SetPosition(transform()->position());
        if (auto* shuriken = t->gameObject->GetComponent<Shuriken>())
            shuriken->StartSkill({0, static_cast<float>(spacing * i), 0});
    }
}

}  // namespace game
