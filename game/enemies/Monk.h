#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class GroundWarning;
class EnemySkillDamage;

// The map's first boss: a monk with a long staff. Close up he brings the staff down in front of
// him; from further off he leaps at the character, sliding straight on along his heading until he
// lands with a shock wave around him.
class Monk : public EnemyBase {
public:
    static constexpr float kStrikeReach = 5;
    static constexpr float kLeapReach = 13;
    static constexpr float kStrikeCooldown = 3;
    static constexpr float kLeapCooldown = 15;
    static constexpr float kCooldownPush = 3;
    static constexpr float kLeapWindUp = 1.2f;
    static constexpr const char* kStrikeTrigger = "Attaking";
    static constexpr const char* kLeapTrigger = "Attacking2";

    float jumpCooldown = 5;
    float cooldownDapgay = 5;
    EnemySkillDamage* SkillQuankNguoi = nullptr;  // the landing's shock wave
    EnemySkillDamage* SkillDapGay = nullptr;      // the staff's blow
    bool isSkilling = false;                      // set through a leap: he slides and keeps his heading
    engine::Rigidbody* rb = nullptr;
    GroundWarning* fxLineTuHinhNon = nullptr;  // where the staff comes down
    GroundWarning* fxLine = nullptr;           // the leap's path
    GroundWarning* fxLanding = nullptr;        // where the leap's shock wave lands
    // Holds the leap's warnings; laid on the ground where each leap begins, so they stay put
    // while he slides along them.
    engine::Transform* leapMarks = nullptr;

    void Start() override;
    void BatchedPhysicsStep() override;

    // For clip events: the strike's cooldowns as a strike sets them.
    void TimeDelaySkill();
    void DamageGay() {}

    engine::Sequence IEJump();

private:
    void LayLeapMarks();
};

}  // namespace game
