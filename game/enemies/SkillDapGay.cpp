/*
 * Starts the inherited IESetActive with a one-second lifetime, only while active.
 */
#include "game/enemies/SkillDapGay.h"

#include "engine/core/GameObject.h"

namespace game {

void SkillDapGay::Init() {
    if (gameObject->activeInHierarchy()) StartCoroutine(IESetActive(kLifetime));
}

}  // namespace game
