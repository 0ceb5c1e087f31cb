/*
 * Turns skill and passive values into text by using each value as an index into a name table, and
 * builds icon names by putting a folder prefix before that text.
 */
#include "game/skills/SkillNameText.h"

#include <array>

namespace game {

namespace {

// The order must match SkillName entry for entry; a skill added there needs its name at the same
// position here, or the later names shift.
constexpr std::array<std::string_view, 18> kSkillNames = {
    "RockFlyAround", "Barrel", "LightningString", "FootFire",  "Cyclone",      "WhirlingBlade",
    "BoulderCrush",  "Blade",  "BlackHole",       "Shield",    "Shuriken",     "BouncingBomb",
    "Snowstorm",     "Nova",   "SnakeRelease",    "Boomerang", "BouncingBall", "None",
};

constexpr std::array<std::string_view, 12> kPassiveNames = {
    "Recovery",
    "MaxHealthBoost",
    "DMGBoost",
    "SpeedBoost",
    "CritChanceBoost",
    "CritDamageBoost",
    "SkillCooldownDecrease",
    "EXPBoost",
    "Dodge",
    "Absorb",
    "SkillRange",
    "None",
};

}  // namespace

std::string_view SkillNameText(SkillName name) {
    // A negative value becomes a huge size_t, so the single comparison below catches both ends of
    // the range.
    const auto i = static_cast<size_t>(name);
    return i < kSkillNames.size() ? kSkillNames[i] : "None";
}

std::string_view PassiveNameText(PassiveName name) {
    const auto i = static_cast<size_t>(name);
    return i < kPassiveNames.size() ? kPassiveNames[i] : "None";
}

std::string SkillIconName(SkillName name) {
    // None has a table entry of its own, so the range check alone would give "skill/None".
    if (name == SkillName::None || static_cast<size_t>(name) >= kSkillNames.size()) return {};
    return "skill/" + std::string(SkillNameText(name));
}

std::string PassiveIconName(PassiveName name) {
    if (name == PassiveName::None || static_cast<size_t>(name) >= kPassiveNames.size()) return {};
    return "passive/" + std::string(PassiveNameText(name));
}

}  // namespace game
