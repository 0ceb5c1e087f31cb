#pragma once
#include <list>
#include <map>
#include <vector>

#include "game/core/InsertionOrderedMap.h"
#include "game/core/MonoSingleton.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

// Every level of every skill and passive for one run, and what the player owns and can still
// be offered. The tables are the game's balance.
class SkillData : public MonoSingleton<SkillData> {
public:
    std::map<SkillName, std::vector<SkillRef>> dictSkillExits;  // levels not yet taken, in order
    std::map<SkillName, SkillRef> dictSkillInit;                // each skill's level-1 record
    std::map<PassiveName, std::vector<PassiveRef>> dictPassiveExits;
    // Owned, with the level last taken, in the order they were first taken.
    InsertionOrderedMap<SkillName, SkillRef> dictSkillAvailable;
    InsertionOrderedMap<PassiveName, PassiveRef> dictPassiveAvailable;
    std::vector<SkillName> listSkillExits;  // skills that can still be offered, in table order
    std::vector<PassiveName> listPassiveExits;

    // Builds the tables when the object is created.
    void Awake() override;

    void SkillInit();
    void PassiveInit();
    void AddSkillAvailable(SkillName name, SkillRef skill) { dictSkillAvailable[name] = std::move(skill); }
    void AddPassiveAvailable(PassiveName name, PassiveRef passive) { dictPassiveAvailable[name] = std::move(passive); }
    void RemoveSkill(SkillName name);
    void RemovePassive(PassiveName name);
};

}  // namespace game
