#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Tornado: `quantity` tornadoes set off from the character, each its own way.
class M_Cyclone : public SkillBase {
public:
    static constexpr const char* kPoolKey = "Cyclone";

    void SpawnSkill() override;
};

}  // namespace game
