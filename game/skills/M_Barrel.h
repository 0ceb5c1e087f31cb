#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Explosive Cask: one cask thrown in from off-screen left onto a random point near the character.
class M_Barrel : public SkillBase {
public:
    static constexpr const char* kPoolKey = "Barrel";
    static constexpr const char* kMarkerFx = "fxTronXanh";
    static constexpr float kCameraOffsetX = -20;
    static constexpr int kLandingRadius = 4;
    static constexpr float kFlightSeconds = 0.5f;

    engine::Transform* cam = nullptr;  // the main camera, taken at each firing

    void SpawnSkill() override;
};

}  // namespace game
