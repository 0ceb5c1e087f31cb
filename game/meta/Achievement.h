#pragma once
#include <cstdint>
#include <string>

namespace game {

// One tier of one achievement kind, with the progress counted towards it. Tiers are shared
// between the tier table and the profile's current list, so progress is seen through both.
class Achievement {
public:
    int32_t id = 0;     // the achievement kind, 0 to 5
    int32_t level = 0;  // the tier number, counted from 1
    int32_t value = 0;  // progress
    int32_t target = 0;
    int32_t goldReward = 0;
    std::string describe;
    bool isRewarded = false;  // set once the kind's last tier has been claimed

    Achievement() = default;
    Achievement(int32_t id, int32_t level, int32_t target, int32_t goldReward, std::string describe);

    // Counts `amount` more towards the target; a count at the top of the range stays there.
    void AddProgress(int32_t amount = 1);
};

}  // namespace game
