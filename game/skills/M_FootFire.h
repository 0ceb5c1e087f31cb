#pragma once
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillBase.h"

namespace game {

// Fire Walk: for the level's `exitTime` the character leaves a fire patch at its feet every 0.2 s,
// each burning for `exitTime` seconds.
class M_FootFire : public SkillBase {
public:
    static constexpr const char* kPoolKey = "FootFire";
    static constexpr float kPatchInterval = 0.2f;

    engine::SequenceHandle corTrail;  // the running trail

    // Fires only when SkillOb is set; a new trail replaces one still being laid.
    void SpawnSkill() override;
    engine::Sequence IETrail();

    // Patches in a trail of that length: 10, 15, 20, 25 and 30 for 2 to 6 s.
    static int PatchCount(float exitTime);
};

}  // namespace game
