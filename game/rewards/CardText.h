#pragma once
#include <string>

#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

// Every text a level-up card shows: the skills' display names and the descriptions of each
// offered level of every skill and passive. Colour tags mark what a level adds (green) and
// takes off (red).
class CardText {
public:
    CardText() = delete;

    // A number as a card prints it: the shortest text of the float at its own precision of
    // seven significant digits (100, 7.5, 0.25).
    static std::string Number(float value);
    // The value wrapped in a green or a red colour tag.
    static std::string GreenText(float value, bool green);
    // The display name; empty for None.
    static std::string GetSkillNameUI(SkillName name);
    // The card text for the offered level of a skill, filled from `current` (the record last
    // chosen on a card). Empty for a level outside 1 to 5.
    static std::string DescribleSkill(SkillName name, const Skill& current, int level);
    // The same for a passive; `currentPercent` is 100 times the current boost.
    static std::string DescriblePassive(PassiveName name, float currentPercent, int level);
};

}  // namespace game
