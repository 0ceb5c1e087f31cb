#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Black Hole: one hole at levels 1 and 2, two from level 3, each at a random point 3 units around
// the player, one unit up.
class M_BlackHole : public SkillBase {
public:
    static constexpr const char* kPoolKey = "BlackHole";
    static constexpr int kDistance = 3;
    static constexpr float kHeight = 1;
    static constexpr int kSecondHoleLevel = 3;

    engine::Vec3 scaleDefault{1, 1, 1};

    void SpawnSkill() override;

    static int HoleCount(int level) { return level >= kSecondHoleLevel ? 2 : 1; }
};

}  // namespace game
