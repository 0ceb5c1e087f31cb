/*
 * Hits and slows enemies as they enter, and shows the snow for the field's lifetime before
 * switching both off.
 */
#include "game/skills/Snowstorm.h"

#include "engine/core/GameObject.h"

namespace game {

void Snowstorm::TriggerEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
    SlowEnemy(enemy, kSnowSlowPercent, kSnowSlowSeconds);
}

engine::Sequence Snowstorm::IELife() {
    if (fx) fx->gameObject->SetActive(true);
    co_await engine::WaitForSeconds(ExitTime);
    TurnOff();
}

void Snowstorm::TurnOff() {
    // The snow is switched separately, so it need not be a child of the field.
    if (fx) fx->gameObject->SetActive(false);
    gameObject->SetActive(false);
}

}  // namespace game
