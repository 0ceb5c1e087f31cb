#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Bouncing Ball: one ball lobbed toward the nearest enemy, bouncing `quantity` times.
class M_BouncingBall : public SkillBase {
public:
    static constexpr const char* kPoolKey = "BouncingBall";
    static constexpr float kStartHeight = 1;

    // The scene's fixed ball is not used: the balls come from the pool.
    void Start() override;
    void SpawnSkill() override;
};

}  // namespace game
