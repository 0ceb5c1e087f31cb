/*
 * A lifetime coroutine restarts on each enabling, and disabling kills the tweens and destroys the
 * object when destroyWhenDone is set.
 */
#include "game/enemies/CycloneEnemy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void CycloneEnemy::OnEnable() {
    if (life) StopCoroutine(life);
    life = StartCoroutine(IESetActive(kLifeSeconds));
}

void CycloneEnemy::OnDisable() {
    life = {};
    engine::Tweens::Kill(transform(), false);
    if (destroyWhenDone) engine().Destroy(gameObject);
}

}  // namespace game
