#pragma once
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillBase.h"

namespace game {

// Throw Knife: `quantity` knives, 0.25 s apart, each flying 60 units toward the nearest enemy.
class M_Blade : public SkillBase {
public:
    static constexpr const char* kPoolKey = "Blade";
    static constexpr float kDelay = 0.25f;
    static constexpr float kFlightDistance = 60;
    static constexpr float kFlightSeconds = 8;
    static constexpr float kAimHeight = 1;

    engine::SequenceHandle corThrow;  // the running throw sequence

    // A new firing replaces a throw sequence that is still running.
    void SpawnSkill() override;
    engine::Sequence IEThrow();
    // One knife: from the manager toward the aim, retired at the end of its flight.
    void ThrowOne();
};

}  // namespace game
