#include "game/enemies/BarrelSkill.h"

namespace game {

void BarrelSkill::OnEnable() {
    StartCoroutine(IESetActive(kLifetimeSeconds));
}

}  // namespace game
