#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

class SkillBase;

// The character's loadout: the skill managers below `skills`, the attachments that show which
// skills are owned, the acquired skills with their level, and their HUD slots in order of
// acquisition. The card offer and the chest grant through OpenSkill.
class SkillController : public engine::Component {
public:
    engine::Transform* skills = nullptr;  // parent of every manager
    std::vector<SkillBase*> listSkills;   // managers whose skill has a table
    std::vector<engine::Transform*> Skins;
    std::map<SkillName, SkillRef> dictSkinSelected;
    std::map<SkillName, int> dictSlot;

    const std::map<SkillName, SkillRef>& DictSkinSelected() const { return dictSkinSelected; }

    // Switches the managers' parent on and every attachment off.
    void Awake() override;
    // Lists the managers and puts them to sleep with their level-1 record.
    void Start() override;

    // Acquires the skill or raises it to `skill`, the next level record of that skill. Does
    // nothing for a skill without a manager.
    void OpenSkill(SkillName name, SkillRef skill);
    // Whether OpenSkill can grant the skill: only such skills may be offered.
    bool HasManager(SkillName name);

    // Steps of OpenSkill.
    void ShowSkin(SkillName name);
    void UpdateSkill(SkillBase* manager, SkillRef skill);
    void UpdateSkillSelected(SkillName name, const SkillRef& skill);
    void UpdateSkillSlot(SkillName name, const SkillRef& skill, engine::Transform* slot, bool IsUI);

    // The slot text for a level: "Max" at 5, else "Lv." and the number.
    static std::string LevelText(int level);

private:
    // The start step, done at most once: the first card offer can come before this component's
    // own start, and must already see the managers.
    void SetUpLoadout();
    bool loadoutReady_ = false;
};

}  // namespace game
