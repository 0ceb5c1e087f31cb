#include "game/meta/Achievement.h"

#include <utility>

namespace game {

Achievement::Achievement(int32_t id, int32_t level, int32_t target, int32_t goldReward, std::string describe)
    : id(id), level(level), target(target), goldReward(goldReward), describe(std::move(describe)) {}

}  // namespace game
