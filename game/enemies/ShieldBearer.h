#pragma once
#include "game/enemies/EnemyBase.h"

namespace game {

class AnimSkill;

// The shield bearer: it walks up to the character and, once within two units, stops and rams it
// with its shield. The attack clip's end (AnimSkillShield) lets it walk on.
class ShieldBearer : public EnemyBase {
public:
    static constexpr float kShieldReach = 2;

    bool isAttaking = false;

    void Awake() override;
    // Every life starts with no ram in progress, even if the last one was cut short.
    void OnEnable() override;
    void BatchedPhysicsStep() override;

private:
    AnimSkill* shieldSwing_ = nullptr;  // switches the shield's hitbox with the clip
};

}  // namespace game
