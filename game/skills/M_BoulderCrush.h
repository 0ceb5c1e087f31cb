#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Rain Casks: `quantity` casks fall from high above onto random points near the character, each
// a little later than the one before.
class M_BoulderCrush : public SkillBase {
public:
    static constexpr const char* kPoolKey = "Boulder";
    static constexpr const char* kMarkerFx = "fxTronXanh";
    static constexpr float kStartHeight = 30;
    static constexpr float kHeightStep = 4;
    static constexpr float kFallSeconds = 0.5f;
    static constexpr float kFallStep = 0.1f;
    static constexpr int kLandingRadius = 4;

    void SpawnSkill() override;
};

}  // namespace game
