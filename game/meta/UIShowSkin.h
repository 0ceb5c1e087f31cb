#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/skills/SkillName.h"

namespace engine {
class Engine;
}

namespace game {

// The skill look of the character model between runs: the parts it wears for the skills owned
// in the run. A part belongs to a skill when the part's object name occurs inside the skill's
// name, so "Blade" serves Blade and WhirlingBlade alike. Parts are only ever switched on: the
// model shows the union of every skill it has seen since it was made.
class UIShowSkin : public engine::Component {
public:
    std::vector<engine::Transform*> Skins;

    // Hides every part (once).
    void Awake() override;
    // Shows the parts of every skill the run owns.
    void OnEnable() override;

    // The parts of every skill the live run owns, if a run is up.
    void ShowOwned();
    // Between runs there is no run to read: as a run is put away, every skill look (shown or
    // not) takes that run's skills, so the menu's model wears what the player has owned.
    static void KeepRunLook(engine::Engine& e);

    void ShowSkin(SkillName name);

private:
    // The parts are hidden once, when the look first wakes or is first used, whichever comes
    // first: a look that took a run's skills while it was never shown keeps them when it wakes.
    void HideOnce();
    bool hidden_ = false;
};

}  // namespace game
