/*
 * Applies a passive's boost value to the character and shows it in the HUD. UpdatePassive first
 * sends the value to the matching bonus method, then gives the passive a slot and draws it in both
 * rows. Most bonuses are plain fields written on CharacterBase; recovery instead runs as a
 * coroutine that lasts until a new level replaces it. The slot map is kept here, so a passive
 * stays in the same place through its levels.
 */
#include "game/player/PassiveController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/CharacterBase.h"
#include "game/rewards/UISkillSelected.h"
#include "game/skills/SkillNameText.h"
#include "game/ui/UIGamePlay.h"

namespace game {

void PassiveController::Start() { Character(); }

// Looks the character up on first use, so a passive can be applied before Start has run.
CharacterBase* PassiveController::Character() {
    if (!character) character = GetComponent<CharacterBase>();
    return character;
}

// The bonus is applied before the HUD is looked up, so it counts even when there is no HUD to show
// it.
void PassiveController::UpdatePassive(PassiveName passiveName, const Passive& passive) {
    const float v = passive.boostValue;
    switch (passiveName) {
        case PassiveName::Recovery: Recover(v); break;
        case PassiveName::MaxHealthBoost: MaxHealthBoost(v); break;
        case PassiveName::DMGBoost: DMGBoost(v); break;
        case PassiveName::SpeedBoost: SpeedBoost(v); break;
        case PassiveName::CritChanceBoost: CritChanceBoost(v); break;
        case PassiveName::CritDamageBoost: CritDamageBoost(v); break;
        case PassiveName::SkillCooldownDecrease: SkillCooldownDecrease(v); break;
        case PassiveName::EXPBoost: EXPBoost(v); break;
        case PassiveName::Dodge: Dodge(v); break;
        case PassiveName::Absorb: Absorb(v); break;
        case PassiveName::SkillRange: SkillRange(v); break;
        default: engine::Log::Info("passive name don't Exits"); break;
    }

    // Even an unknown passive takes a slot, so the rows stay in step with the passives offered.
    auto found = dictSlot.find(passiveName);
    // The slot is the map's size before the insert: the first passive gets 0, the second 1, and a
    // later level of the first finds 0 again.
    if (found == dictSlot.end()) found = dictSlot.emplace(passiveName, static_cast<int>(dictSlot.size())).first;
    const int slot = found->second;
    UIGamePlay* hud = UIGamePlay::Instance();
    if (!hud) return;
    // Both rows use the same index, and a row with too few children is skipped.
    for (engine::Transform* row : {hud->PassiveSlot1, hud->PassiveSlot2})
        if (row && slot < row->childCount()) UpdatePassiveSlot(passiveName, passive, row->GetChild(slot));
}

void PassiveController::UpdatePassiveSlot(PassiveName passiveName, const Passive& passive, engine::Transform* slot) {
    if (!slot) return;
    if (engine::Transform* level = slot->Find("LevelTxt")) {
        level->gameObject->SetActive(true);
        if (auto* text = level->gameObject->GetComponent<engine::Text>()) text->text = LevelText(passive.level);
    }
    if (auto* icon = slot->gameObject->GetComponent<engine::Image>()) {
        UISkillSelected* panel = UISkillSelected::Instance();
        // Without the selection panel the icon name comes from PassiveIconName instead.
        icon->sprite = panel ? panel->GetSpritePassive(passiveName) : PassiveIconName(passiveName);
        icon->color = engine::Color::White();
    }
}

// ---- the bonuses ----

void PassiveController::Recover(float value) {
    // The old loop must stop first, or each level would add another healing loop on top of the
    // last.
    if (regeneration) StopCoroutine(regeneration);
    regeneration = StartCoroutine(IERecover(value));
}

// Heals a share of the current maximum, then waits, for as long as the coroutine runs. With a
// value of 0.02 and a maximum of 200 that is 4 health per round, capped at the maximum. Character
// and maximum are read anew each round, so a raised maximum also raises the healing.
engine::Sequence PassiveController::IERecover(float value) {
    for (;;) {
        // Written straight to the health: the bar over the head catches up at the next hit or heal.
        if (CharacterBase* c = Character())
            c->currentHealth = std::min(c->currentMaxHealth, c->currentHealth + value * c->currentMaxHealth);
        co_await engine::WaitForSeconds(kRecoverySeconds);
    }
}

void PassiveController::MaxHealthBoost(float value) {
    CharacterBase* c = Character();
    if (!c) return;
    // From the base alone: the passive replaces the permanent Vigor bonus.
    c->currentMaxHealth = c->maxHealthBase * (1 + value);
    // With a base of 100 and a value of 0.2 the maximum is now 120, and 20 is passed on as health.
    c->UpdateHealth(c->maxHealthBase * value);
}

void PassiveController::DMGBoost(float value) {
    if (CharacterBase* c = Character()) c->DMGBoost = value;
}

void PassiveController::SpeedBoost(float value) {
    // From the base alone: the passive replaces the permanent Haste bonus.
    if (CharacterBase* c = Character()) c->currentMovementSpeed = c->movementSpeedBase * (1 + value);
}

void PassiveController::CritChanceBoost(float value) {
    // The boost is a fraction while CritRate counts in hundredths: 0.05 adds 5.
    if (CharacterBase* c = Character()) c->CritRate += value * 100;
}

void PassiveController::CritDamageBoost(float value) {
    // Adds to what is there, so each level's record has to hold its own step and not the total:
    // 0.1 and then 0.2 raise it by 0.3.
    if (CharacterBase* c = Character()) c->CritDamageBoost += value;
}

void PassiveController::SkillCooldownDecrease(float value) {
    // Overwrites the earlier level, so the record holds the full bonus, as with the other plain
    // assignments below.
    if (CharacterBase* c = Character()) c->SkillCooldown = value;
}

void PassiveController::EXPBoost(float value) {
    if (CharacterBase* c = Character()) c->ExpBoost = value;
}

void PassiveController::Dodge(float value) {
    if (CharacterBase* c = Character()) c->Dodge = value;
}

void PassiveController::Absorb(float value) {
    if (CharacterBase* c = Character()) c->Absorb = value;
}

void PassiveController::SkillRange(float value) {
    if (CharacterBase* c = Character()) c->SkillRange = value;
}

}  // namespace game
