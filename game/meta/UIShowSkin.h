#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/skills/SkillName.h"

namespace game {

// The skill look of the character model between runs: the parts it wears for the skills owned
// in the run. A part belongs to a skill when the part's object name occurs inside the skill's
// name, so "Blade" serves Blade and WhirlingBlade alike. Parts are only ever switched on: the
// model shows the union of every skill it has seen since it was made.
class UIShowSkin : public engine::Component {
public:
    std::vector<engine::Transform*> Skins;

    // Hides every part.
    void Awake() override;
    // Shows the parts of every skill the run owns (none between runs, when no run exists).
    void OnEnable() override;

    void ShowSkin(SkillName name);
};

}  // namespace game
