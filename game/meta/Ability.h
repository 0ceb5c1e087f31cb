#pragma once
#include <cstdint>
#include <string>

#include "game/meta/AbilityName.h"

namespace game {

// One permanent ability of the profile. `value` is the bonus the character applies at the start
// of a run; `valueBase` is what each level is worth.
class Ability {
public:
    static constexpr int32_t kMaxLevel = 10;
    static constexpr int32_t kPriceStep = 200;

    AbilityName abilityName = AbilityName::Power;
    int32_t priceUpdateValue = 0;
    int32_t level = 0;
    float value = 0.0f;
    float valueBase = 0.0f;
    std::string describle;

    Ability() = default;
    // A new ability already carries the bonus of level 1, so level 0 and 1 play the same.
    Ability(AbilityName name, int32_t price, float valueBase, std::string describle, int32_t level);

    // The bonus at `level`: valueBase * level in single precision, rounded to two decimals with
    // halves to even, so the screen and the character see tidy numbers like 0.15.
    static float LevelValue(float valueBase, int32_t level);
};

}  // namespace game
