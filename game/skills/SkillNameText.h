#pragma once
#include <string>
#include <string_view>

#include "game/skills/SkillName.h"

namespace game {

// The members' names as written ("RockFlyAround", "SkillCooldownDecrease"); "None" for None.
std::string_view SkillNameText(SkillName name);
std::string_view PassiveNameText(PassiveName name);

// The icon atlas names of the skills and passives: "skill/Blade", "passive/Dodge"; empty for None.
std::string SkillIconName(SkillName name);
std::string PassiveIconName(PassiveName name);

}  // namespace game
