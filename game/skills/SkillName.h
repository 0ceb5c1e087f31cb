/*
 * Numbers the skills and the passives from zero without gaps, with None last, so a value can serve
 * directly as a table index.
 */
#pragma once
#include <cstdint>

namespace game {

enum class SkillName : int32_t {
    RockFlyAround = 0, Barrel, LightningString, FootFire, Cyclone, WhirlingBlade, BoulderCrush, Blade, BlackHole,
    Shield, Shuriken, BouncingBomb, Snowstorm, Nova, SnakeRelease, Boomerang, BouncingBall, None,
};

enum class PassiveName : int32_t {
    Recovery = 0, MaxHealthBoost, DMGBoost, SpeedBoost, CritChanceBoost, CritDamageBoost, SkillCooldownDecrease,
    EXPBoost, Dodge, Absorb, SkillRange, None,
};

}  // namespace game
