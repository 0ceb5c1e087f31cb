#include "game/enemies/ShurikenNinja.h"

namespace game {

void ShurikenNinja::OnEnable() {
    StartCoroutine(IESetActive(kLifetimeSeconds));
}

}  // namespace game
