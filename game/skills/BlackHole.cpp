/*
 * Drags enemies other than bosses toward the centre while they stay inside, and times the hole's
 * life. IELife waits out the pull, swaps Damage for damage2 and switches the object off after the
 * burst. TriggerStayEnemy checks no phase, so the pull goes on through the burst.
 */
#include "game/skills/BlackHole.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/shell/AudioManager.h"

namespace game {

void BlackHole::OnEnable() {
    if (fx) fx->gameObject->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::blackhole);
}

void BlackHole::TriggerStayEnemy(EnemyBodyCollider* enemy) {
    if (!enemy) return;
    if (enemy->enemyBase && enemy->enemyBase->monsterType == MonsterType::Boss) return;
    engine::Rigidbody* body = enemy->GetComponent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec3 to = transform()->position() - body->position();
    const float d = glm::length(to);
    // With the default force of 75, a body 3 units away gets 75 / 3 = 25. At distance 0 the result
    // is 0, and the test below then skips the division by d.
    const float a = PullAcceleration(static_cast<float>(pullForce), d);
    if (a > 0) body->AddForce(to / d * a, engine::ForceMode::Acceleration);
}

engine::Sequence BlackHole::IELife() {
    co_await engine::WaitForSeconds(kLife);
    if (fx) fx->gameObject->SetActive(false);
    Damage = damage2;
    if (EndSkillFx) {
        EndSkillFx->gameObject->SetActive(true);
        EndSkillFx->Play();
    }
    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(kShakeSeconds, kShakeAmount);
    co_await engine::WaitForSeconds(kExplosionWindow);
    gameObject->SetActive(false);
}

}  // namespace game
