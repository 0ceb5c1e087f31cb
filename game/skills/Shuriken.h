#pragma once
#include "game/skills/SkillDamage.h"

namespace game {

// One point of the shuriken star: it flies a fixed world direction, hitting every enemy it passes
// through once, and retires after 4 s.
class Shuriken : public SkillDamage {
public:
    static constexpr float kFlightDistance = 100;
    static constexpr float kFlightSeconds = 10;
    static constexpr float kLifetime = 4;

    // Plays its sound, turns to `angles` (relative to the pool, so the star keeps fixed world
    // directions) and flies off.
    void StartSkill(const engine::Vec3& angles);

    // A retired shuriken's flight does not carry on while it waits in the pool.
    void OnDisable() override;
    void OnTriggerStay(engine::Collider* /*other*/) override {}
};

}  // namespace game
