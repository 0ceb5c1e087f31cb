#include "game/skills/M_Nova.h"

#include "game/skills/Nova.h"

namespace game {

void M_Nova::Start() {
    SkillBase::Start();
    if (SkillOb) ScaleValue = kGrowth * SkillOb->localScale();
}

void M_Nova::SpawnSkill() {
    if (!SkillOb) return;
    engine::GameObject* ring = SkillOb->gameObject;
    // A ring still fading from the last blast starts over, so the new blast arms its sphere.
    if (ring->activeSelf()) ring->SetActive(false);
    ring->SetActive(true);
    GetInfo(SkillOb);
    SkillOb->SetLocalScale(SkillOb->localScale() + ScaleValue);
    if (auto* nova = ring->GetComponent<Nova>()) nova->StartCoroutine(nova->IELife());
}

}  // namespace game
