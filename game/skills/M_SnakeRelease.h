#pragma once
#include <cstdint>

#include "game/skills/SkillBase.h"

namespace game {

// Stone Snake: snakes let loose at random points near the character, wandering around the
// player until each has bitten three enemies. A firing tops the live snakes up.
class M_SnakeRelease : public SkillBase {
public:
    static constexpr const char* kPoolKey = "SnakeRelease";
    static constexpr int kSpawnRadius = 5;

    int32_t count = 0;  // snakes alive

    // While no more than `quantity` are alive, one more each pass: up to `quantity` + 1 at once.
    void SpawnSkill() override;
    // A snake retired.
    void SnakeGone();
};

}  // namespace game
