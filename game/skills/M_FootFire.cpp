/*
 * Lays a trail of pooled fire patches under the moving manager, one per interval, with the trail
 * effect on meanwhile. SpawnSkill stops the sequence held in corTrail before starting another, so
 * two trails are not laid at once.
 */
#include "game/skills/M_FootFire.h"

#include "engine/core/GameObject.h"
#include "game/skills/FootFire.h"
#include "game/skills/SkillLevelLook.h"

namespace game {

int M_FootFire::PatchCount(float exitTime) {
    // Truncated, with a hair of slack so that 6 / 0.2 in floating point still makes 30.
    return exitTime > 0 ? static_cast<int>(exitTime / kPatchInterval + 1e-3f) : 0;
}

void M_FootFire::SpawnSkill() {
    if (!SkillOb) return;
    if (corTrail) StopCoroutine(corTrail);
    corTrail = StartCoroutine(IETrail());
}

engine::Sequence M_FootFire::IETrail() {
    if (fx) fx->SetActive(true);
    // Without Info the count is 0, so the loop body can read Info unchecked.
    const int n = Info ? PatchCount(Info->exitTime) : 0;
    for (int i = 0; i < n; ++i) {
        if (engine::Transform* patch = InstanceSkillFromPool(kPoolKey)) {
            const engine::Vec3 me = transform()->position();
            // Only x and z follow the manager; the patch lies at height 0 however high the manager
            // rides.
            patch->SetPosition({me.x, 0, me.z});
            SkillLevelLook::Show(patch->gameObject, Info->level);
            if (auto* fire = patch->gameObject->GetComponent<FootFire>()) {
                fire->ExitTime = Info->exitTime;
                fire->StartCoroutine(fire->IEDeactive(fire->ExitTime));
            }
        }
        co_await engine::WaitForSeconds(kPatchInterval);
    }
    // Cleared at the end so that the next firing does not try to stop a finished sequence.
    corTrail = {};
    if (fx) fx->SetActive(false);
}

}  // namespace game
