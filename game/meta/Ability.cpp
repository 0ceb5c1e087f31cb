#include "game/meta/Ability.h"

#include <cmath>
#include <utility>

namespace game {

Ability::Ability(AbilityName name, int32_t price, float valueBase, std::string describle, int32_t level)
    : abilityName(name),
      priceUpdateValue(price),
      level(level),
      value(valueBase),
      valueBase(valueBase),
      describle(std::move(describle)) {}

float Ability::LevelValue(float valueBase, int32_t level) {
    if (level < 1) return valueBase;
    float raw = valueBase * static_cast<float>(level);
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(raw * 100.0f) / 100.0f;
}

}  // namespace game
