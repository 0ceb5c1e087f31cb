/*
 * Places one pooled vortex near the player and enlarges it by level. Start derives the growth step
 * from SkillOb; without it the step stays zero and the size does not change.
 */
#include "game/skills/M_WhirlingBlade.h"

#include "game/skills/SkillLevelLook.h"
#include "game/skills/WhirlingBlade.h"

namespace game {

void M_WhirlingBlade::Start() {
    SkillBase::Start();
    if (SkillOb) expand = kGrowth * SkillOb->localScale();
}

void M_WhirlingBlade::SpawnSkill() {
    if (!Info) return;
    engine::Transform* vortex = InstanceSkillFromPool(kPoolKey);
    if (!vortex) return;
    vortex->SetPosition(GetPosNearPlayer(kDistance));
    // With a reference scale of 1, level 3 adds 0.05 * 3 = 0.15.
    vortex->SetLocalScale(vortex->localScale() + expand * static_cast<float>(Info->level));
    SkillLevelLook::Show(vortex->gameObject, Info->level);
    skillDamage = vortex->gameObject->GetComponent<WhirlingBlade>();
    if (skillDamage) skillDamage->ShowSkill();
}

}  // namespace game
