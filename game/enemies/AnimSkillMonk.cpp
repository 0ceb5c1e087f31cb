/*
 * Maps four clip events to two pairs of handlers, each pair switching one attack object on and
 * off. Awake registers them on the Animator of the same object and, unless a Monk is already
 * assigned, looks for one on the model's parent. Both closing handlers also clear the Monk's
 * isSkilling flag, so a clip has to reach its end event for the flag to drop here.
 */
#include "game/enemies/AnimSkillMonk.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/Monk.h"
#include "game/shell/AudioManager.h"

namespace game {

namespace {
void Play(soundType s) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(s);
}
}  // namespace

void AnimSkillMonk::Awake() {
    if (!enemyBase)
        if (engine::Transform* parent = transform()->parent())
            enemyBase = parent->gameObject->GetComponent<Monk>();
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->AddEventHandler(kStartSkill1, [this] { StartSkill1(); });
        animator->AddEventHandler(kEndSkill1, [this] { EndSkill1(); });
        animator->AddEventHandler(kStartSkill2, [this] { StartSkill2(); });
        animator->AddEventHandler(kEndSkill2, [this] { EndSkill2(); });
    }
}

void AnimSkillMonk::StartSkill1() {
    Play(soundType::Monkvut);
    if (skillOb1) skillOb1->SetActive(true);
}

void AnimSkillMonk::EndSkill1() {
    if (skillOb1) skillOb1->SetActive(false);
    // Cleared even when no attack object is assigned, so the Monk's state doesn't depend on the
    // visuals.
    if (enemyBase) enemyBase->isSkilling = false;
}

void AnimSkillMonk::StartSkill2() {
    Play(soundType::Spearimpact);
    if (skillOb2) skillOb2->SetActive(true);
    if (fx) fx->Play();
    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(0.2f, 0.7f);
}

void AnimSkillMonk::EndSkill2() {
    if (skillOb2) skillOb2->SetActive(false);
    if (enemyBase) {
        enemyBase->isSkilling = false;
        // Done only for the leap; the strike's end leaves the controller's stop state as it is.
        if (enemyBase->enemyController) enemyBase->enemyController->Stop(false);
    }
}

}  // namespace game
