#pragma once
#include <cstdint>

namespace game {

// The permanent abilities bought between runs; the save file stores the integer value.
enum class AbilityName : int32_t {
    Power = 0,
    Recover = 1,
    Focus = 2,
    Mastery = 3,
    Vigor = 4,
    Haste = 5,
    Knowledge = 6,
    Extend = 7,
    Explore = 8,
    Wisdom = 9,
    Revive = 10,
};

}  // namespace game
