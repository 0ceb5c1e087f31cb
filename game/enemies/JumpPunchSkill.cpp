/*
 * Starts the inherited switch-off timer whenever the object is enabled.
 */
#include "game/enemies/JumpPunchSkill.h"

namespace game {

void JumpPunchSkill::OnEnable() {
    StartCoroutine(IESetActive(kLifetime));
}

}  // namespace game
