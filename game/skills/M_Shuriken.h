#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Shuriken: `quantity` shuriken in a star of equal angles around the character.
class M_Shuriken : public SkillBase {
public:
    static constexpr const char* kPoolKey = "Shuriken";

    void SpawnSkill() override;

    // Degrees between the star's points: 360 divided by the count, in whole numbers.
    static int StarSpacing(int count) { return count > 0 ? 360 / count : 0; }
};

}  // namespace game
