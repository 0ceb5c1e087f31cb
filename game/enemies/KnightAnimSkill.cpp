/*
 * Adds the sword's sound and trail to the base attack: each override runs the base handler first,
 * then switches the trail.
 */
#include "game/enemies/KnightAnimSkill.h"

#include "game/shell/AudioManager.h"

namespace game {

void KnightAnimSkill::Attack() {
    EnemyAnimSkill::Attack();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::SwordSlashboss);
    if (trailOb) trailOb->SetActive(true);
}

void KnightAnimSkill::EndAttack() {
    EnemyAnimSkill::EndAttack();
    if (trailOb) trailOb->SetActive(false);
}

}  // namespace game
