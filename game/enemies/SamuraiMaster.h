#pragma once
#include <vector>

#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class GroundWarning;

// The map's second boss: a sword master. Close up he cuts in front of him; from further off he
// swings and sends slash waves flying out from the sword. While either attack runs he does
// nothing else, and he keeps his heading while the swing is on its way.
class SamuraiMaster : public EnemyBase {
public:
    static constexpr float kStrikeReach = 5;
    static constexpr float kSlashReach = 12;
    static constexpr float kStrikeCooldown = 5;
    static constexpr float kSlashCooldown = 12;
    static constexpr float kStrikeWindUp = 1;
    static constexpr float kSlashHold = 2;
    static constexpr const char* kStrikeTrigger = "Attaking";
    static constexpr const char* kSlashTrigger = "SkillChem";

    float attackCooldown = 0;
    float attack2Cooldown = 3;
    bool isSkilling = false;
    bool isLookTarget = true;
    std::vector<GroundWarning*> fxLines;  // one along each slash wave's path
    GroundWarning* fxLine1 = nullptr;     // in front of him, where the strike lands

    void Start() override;
    void BatchedPhysicsStep() override;

    engine::Sequence IESkill1();
    engine::Sequence IESkill2();
};

}  // namespace game
