#include "game/skills/M_Snowstorm.h"

#include "game/skills/SkillLevelLook.h"
#include "game/skills/Snowstorm.h"

namespace game {

void M_Snowstorm::SpawnSkill() {
    if (!SkillOb || !Info) return;
    engine::GameObject* field = SkillOb->gameObject;
    // With a short enough cooldown a field is still up: it starts over, so the old life cannot
    // take the new field down early.
    if (field->activeSelf()) field->SetActive(false);
    field->SetActive(true);
    GetInfo(SkillOb);
    SkillLevelLook::Show(field, Info->level);
    if (auto* snow = field->GetComponent<Snowstorm>()) {
        snow->SetTimeDelayDamage(Snowstorm::kDamagePeriod);
        snow->StartCoroutine(snow->IELife());
    }
}

}  // namespace game
