/*
 * Restarts the single bomb held in SkillOb at each firing. Its motion is cleared, it is switched
 * off and on, it gets the level's values, and it is then placed at the manager and turned toward
 * the target.
 */
#include "game/skills/M_BouncingBomb.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/player/CharacterBase.h"
#include "game/skills/BouncingBomb.h"

namespace game {

void M_BouncingBomb::SpawnSkill() {
    if (!SkillOb) return;
    auto* bomb = SkillOb->gameObject->GetComponent<BouncingBomb>();
    if (bomb && bomb->rb) {
        bomb->rb->SetVelocity(engine::Vec3(0));
        bomb->rb->SetAngularVelocity(engine::Vec3(0));
    }
    // A bomb still rolling from the last firing starts over with a fresh fuse.
    if (SkillOb->gameObject->activeSelf()) SkillOb->gameObject->SetActive(false);
    SkillOb->gameObject->SetActive(true);
    GetInfo(SkillOb);
    if (!bomb) return;
    bomb->damage2 = Info ? Info->otherValue : 0;
    bomb->StartSkill2();
    SkillOb->SetPosition(transform()->position());
    const engine::Transform* target = characterBase ? characterBase->Target : nullptr;
    // A target on the same spot gives no direction to look along, so the bomb then keeps the
    // rotation it has.
    if (target && glm::length(target->position() - SkillOb->position()) > 1e-4f)
        SkillOb->LookAt(target->position());
}

}  // namespace game
