#include "game/meta/UIShowSkin.h"

#include "engine/core/GameObject.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"

namespace game {

void UIShowSkin::Awake() {
    for (engine::Transform* skin : Skins)
        if (skin) skin->gameObject->SetActive(false);
}

void UIShowSkin::OnEnable() {
    SkillData* data = SkillData::Instance();
    if (!data) return;
    for (const auto& [name, skill] : data->dictSkillAvailable) ShowSkin(name);
}

void UIShowSkin::ShowSkin(SkillName name) {
    const std::string_view text = SkillNameText(name);
    for (engine::Transform* skin : Skins)
        if (skin && !skin->gameObject->name.empty() &&
            text.find(skin->gameObject->name) != std::string_view::npos)
            skin->gameObject->SetActive(true);
}

}  // namespace game
