#pragma once
#include "game/enemies/AnimSkill.h"

namespace game {

// The Axe boss's swing events: at the hit frame the impact sounds, the dust bursts where the
// axe lands, the camera shakes and the blow is switched on; at the end of the swing it is off.
class AnimSkillAxe : public AnimSkill {
public:
    static constexpr float kShakeSeconds = 0.2f;
    static constexpr float kShakeAmount = 0.7f;

    void Attack() override;
    void EndAttack() override;
};

}  // namespace game
