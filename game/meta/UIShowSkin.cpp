/*
 * Switches on the model parts that match the run's owned skills. OnEnable and KeepRunLook both go
 * through ShowOwned, which calls ShowSkin for each skill in the run's dictionary.
 */
#include "game/meta/UIShowSkin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"

namespace game {

void UIShowSkin::Awake() {
    HideOnce();
}

void UIShowSkin::HideOnce() {
    if (hidden_) return;
    hidden_ = true;
    for (engine::Transform* skin : Skins)
        if (skin) skin->gameObject->SetActive(false);
}

void UIShowSkin::OnEnable() {
    ShowOwned();
}

void UIShowSkin::KeepRunLook(engine::Engine& e) {
    for (UIShowSkin* look : e.FindObjectsOfType<UIShowSkin>(true)) look->ShowOwned();
}

void UIShowSkin::ShowOwned() {
    SkillData* data = SkillData::Instance();
    if (!data) return;
    for (const auto& [name, skill] : data->dictSkillAvailable) ShowSkin(name);
}

void UIShowSkin::ShowSkin(SkillName name) {
    HideOnce();
    const std::string_view text = SkillNameText(name);
    // A part without a name is skipped because an empty string is found in every text, so it would
    // show for any skill.
    for (engine::Transform* skin : Skins)
        if (skin && !skin->gameObject->name.empty() &&
            text.find(skin->gameObject->name) != std::string_view::npos)
            skin->gameObject->SetActive(true);
}

}  // namespace game
