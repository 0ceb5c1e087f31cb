#pragma once
#include "game/skills/SkillBase.h"

namespace game {

class WhirlingBlade;

// Magic hand: one vortex at a random point 3 units around the player, 5 % of its reference size
// larger per level.
class M_WhirlingBlade : public SkillBase {
public:
    static constexpr const char* kPoolKey = "WhirlingBlade";
    static constexpr int kDistance = 3;
    static constexpr float kGrowth = 0.05f;

    WhirlingBlade* skillDamage = nullptr;  // the vortex last fired
    engine::Vec3 expand{0, 0, 0};          // growth per level

    // Reads the growth from the reference vortex (SkillOb).
    void Start() override;
    void SpawnSkill() override;
};

}  // namespace game
