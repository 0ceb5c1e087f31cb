/*
 * Drives the Samurai Master's two skills from clip events. The strike is a pair: its start shows
 * the cut and the trail, its end hides both and hands control back by clearing isSkilling, lifting
 * the stop and turning target tracking on again. The slash has a start event only, which sets off
 * every wave in the list.
 */
#include "game/enemies/AnimSkillSameraiMaster.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/SamuraiMaster.h"
#include "game/enemies/SkillDuongChemDoc.h"
#include "game/shell/AudioManager.h"

namespace game {

void AnimSkillSameraiMaster::Awake() {
    if (!samuraiMaster)
        if (engine::Transform* parent = transform()->parent())
            samuraiMaster = parent->gameObject->GetComponent<SamuraiMaster>();
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->AddEventHandler(kStartSkill1, [this] { StartSkill1(); });
        animator->AddEventHandler(kEndSkill1, [this] { EndSkill1(); });
        animator->AddEventHandler(kStartSkill2, [this] { StartSkill2(); });
    }
    // Hidden here whatever state they were authored in, so neither shows before the first strike.
    if (skillOb1) skillOb1->SetActive(false);
    if (fxTrail) fxTrail->SetActive(false);
}

void AnimSkillSameraiMaster::StartSkill1() {
    if (fxTrail) fxTrail->SetActive(true);
    if (skillOb1) skillOb1->SetActive(true);
}

void AnimSkillSameraiMaster::EndSkill1() {
    if (samuraiMaster) samuraiMaster->isSkilling = false;
    if (skillOb1) skillOb1->SetActive(false);
    if (fxTrail) fxTrail->SetActive(false);
    if (samuraiMaster) {
        if (samuraiMaster->enemyController) samuraiMaster->enemyController->Stop(false);
        samuraiMaster->isLookTarget = true;
    }
}

void AnimSkillSameraiMaster::StartSkill2() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::SwordSlashboss);
    for (SkillDuongChemDoc* slash : skillOb2) {
        // Empty slots in the list are allowed and skipped, so one unset wave doesn't hold back the
        // rest.
        if (!slash) continue;
        slash->gameObject->SetActive(true);
        slash->StartSkill();
    }
}

}  // namespace game
