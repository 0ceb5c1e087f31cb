#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEffect.h"
#include "game/enemies/GroundWarning.h"

namespace game {

class EnemyBase;

// On the Bomber's animated model: the throw clip's "StartSkill" sends a copy of the bomb in the
// hand on a jump to a point at or ahead of the character, "EndSkill" shows the hand's bomb again.
class AnimSkillBomber : public engine::Component {
public:
    static constexpr const char* kStartSkillEvent = "StartSkill";
    static constexpr const char* kEndSkillEvent = "EndSkill";
    static constexpr float kMaxLead = 4;  // how far ahead of the character a bomb may land
    static constexpr float kJumpHeight = 5;
    static constexpr float kFlightSeconds = 1;

    engine::GameObject* skillOb = nullptr;  // the bomb in the hand
    EnemyBase* enemyBase = nullptr;
    engine::ParticleEffect* fx = nullptr;  // the last landing marker shown
    // The disc on the ground where the thrown bomb will come down; it stays where it was put
    // while the boss walks on.
    GroundWarning* landWarning = nullptr;
    engine::Vec3 lastTarget{0};

    void Awake() override;

    void StartSkill();
    void EndSkill();
};

}  // namespace game
