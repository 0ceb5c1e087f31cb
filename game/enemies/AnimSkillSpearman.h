#pragma once
#include "game/enemies/AnimSkill.h"

namespace game {

// On the Spearman's animated model. The leap clip's "Attack" is the landing: the boss stops, the
// dust is left on the ground where it lands and the landing's attack object comes on;
// "EndAttack" shakes the camera, hides it and puts the model back on the boss. "EndJump", at the
// leap clip's end, lowers the leap flag so the animator leaves the leap by itself.
class AnimSkillSpearman : public AnimSkill {
public:
    static constexpr const char* kEndJumpEvent = "EndJump";
    static constexpr const char* kJumpFlag = "Jump";

    void Awake() override;
    void Attack() override;
    void EndAttack() override;
};

}  // namespace game
