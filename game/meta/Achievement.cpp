/*
 * Fills in achievement tiers and counts their progress within the integer range.
 */
#include "game/meta/Achievement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace game {

Achievement::Achievement(int32_t id, int32_t level, int32_t target, int32_t goldReward, std::string describe)
    : id(id), level(level), target(target), goldReward(goldReward), describe(std::move(describe)) {}

void Achievement::AddProgress(int32_t amount) {
    // Added in 64 bits, so 2147483647 plus 1 is clamped back to 2147483647 instead of overflowing.
    int64_t sum = static_cast<int64_t>(value) + amount;
    value = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace game
