/*
 * Grants skills to the character and mirrors them on the HUD. SetUpLoadout gathers the managers,
 * gives them their starting records and switches their objects off. OpenSkill then wakes the
 * matching manager, shows its attachment, hands over the new record, starts its cycle and
 * refreshes the slots. OpenSkill and HasManager both run SetUpLoadout first, so neither depends on
 * Start having come before.
 */
#include "game/skills/SkillController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/UISkillSelected.h"
#include "game/skills/SkillBase.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"
#include "game/ui/UIGamePlay.h"

namespace game {

void SkillController::Awake() {
    if (skills) skills->gameObject->SetActive(true);
    for (engine::Transform* skin : Skins)
        if (skin) skin->gameObject->SetActive(false);
}

void SkillController::Start() {
    SetUpLoadout();
}

void SkillController::SetUpLoadout() {
    // The flag is raised only when both `skills` and SkillData are there; a call that comes too
    // early leaves the work to a later one.
    if (loadoutReady_ || !skills) return;
    SkillData* data = SkillData::Instance();
    if (!data) return;
    loadoutReady_ = true;
    std::vector<SkillBase*> managers;
    skills->gameObject->GetComponentsInChildren<SkillBase>(managers, true);
    for (SkillBase* manager : managers) {
        auto it = data->dictSkillInit.find(manager->skillName);
        // A manager whose skill has no table entry is left out of listSkills, so OpenSkill cannot
        // reach it, and its object is not switched off here.
        if (it == data->dictSkillInit.end()) continue;
        manager->Info = it->second;
        manager->gameObject->SetActive(false);
        listSkills.push_back(manager);
    }
}

bool SkillController::HasManager(SkillName name) {
    SetUpLoadout();
    for (SkillBase* manager : listSkills)
        if (manager->skillName == name) return true;
    return false;
}

void SkillController::OpenSkill(SkillName name, SkillRef skill) {
    SetUpLoadout();
    if (!skill) return;
    for (SkillBase* manager : listSkills) {
        if (manager->skillName != name) continue;
        manager->gameObject->SetActive(true);
        ShowSkin(name);
        UpdateSkill(manager, skill);
        UpdateSkillSelected(name, skill);
    }
}

void SkillController::ShowSkin(SkillName name) {
    const std::string_view text = SkillNameText(name);
    // An attachment is shown when its object's name occurs anywhere in the skill's text. An empty
    // name would be found in every text, hence the test.
    for (engine::Transform* skin : Skins)
        if (skin && !skin->gameObject->name.empty() &&
            text.find(skin->gameObject->name) != std::string_view::npos)
            skin->gameObject->SetActive(true);
}

void SkillController::UpdateSkill(SkillBase* manager, SkillRef skill) {
    // The record goes in before the flag, so the cycle runs on the granted level.
    // currentTimeCooldown starts at 0, so unless something else sets it, a newly acquired skill
    // fires on its first physics step.
    manager->UpdateLevel(std::move(skill));
    manager->StartSkill();
}

void SkillController::UpdateSkillSelected(SkillName name, const SkillRef& skill) {
    dictSkinSelected[name] = skill;
    auto found = dictSlot.find(name);
    // The map's size before the insertion is the next free slot: the first skill gets 0, the
    // second 1. A later level finds its entry and keeps its slot.
    if (found == dictSlot.end()) found = dictSlot.emplace(name, static_cast<int>(dictSlot.size())).first;
    const int slot = found->second;
    UIGamePlay* hud = UIGamePlay::Instance();
    if (!hud) return;
    auto child = [slot](engine::Transform* row) -> engine::Transform* {
        // A slot past the end of the row gives null, which UpdateSkillSlot ignores; the skill
        // itself is still granted.
        return row && slot < row->childCount() ? row->GetChild(slot) : nullptr;
    };
    UpdateSkillSlot(name, skill, child(hud->SkillSlot2), false);
    UpdateSkillSlot(name, skill, child(hud->SkillSlot1), true);
}

std::string SkillController::LevelText(int level) {
    return level == 5 ? "Max" : "Lv." + std::to_string(level);
}

void SkillController::UpdateSkillSlot(SkillName name, const SkillRef& skill, engine::Transform* slot,
                                      bool IsUI) {
    if (!slot || !skill) return;
    if (engine::Transform* level = slot->Find("LevelTxt")) {
        level->gameObject->SetActive(true);
        if (auto* text = level->gameObject->GetComponent<engine::Text>())
            text->text = LevelText(skill->level);
    }
    if (auto* icon = slot->gameObject->GetComponent<engine::Image>()) {
        UISkillSelected* panel = UISkillSelected::Instance();
        icon->sprite = panel ? panel->GetSpriteSkill(name) : SkillIconName(name);
        icon->color = engine::Color::White();
    }
    if (!IsUI) return;
    if (engine::Transform* cooldown = slot->Find("cooldown"))
        if (auto* overlay = cooldown->gameObject->GetComponent<engine::Image>()) {
            // The overlay hangs on the record, and each level is a record of its own, so it has to
            // be linked again at every upgrade or the cooldown display would stop moving.
            skill->cooldownImg = overlay;
            overlay->SetFillAmount(1);
        }
}

}  // namespace game
