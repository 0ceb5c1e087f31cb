/*
 * An inactive object starts nothing; an active one runs IESetActive for one second.
 */
#include "game/enemies/SkillQuanhNguoi.h"

#include "engine/core/GameObject.h"

namespace game {

void SkillQuanhNguoi::Init() {
    if (gameObject->activeInHierarchy()) StartCoroutine(IESetActive(kLifetime));
}

}  // namespace game
