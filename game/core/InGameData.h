#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// The run's counters: kills, the level reached and the gold collected.
class InGameData : public engine::Component {
public:
    int32_t totalKilled = 0;
    int32_t levelReach = 0;
    int32_t goldEarn = 0;

    int32_t TotalKilled() const { return totalKilled; }
    int32_t LevelReach() const { return levelReach; }
    int32_t GoldEarn() const { return goldEarn; }

    // Shows a gold count of 0 when the counters are created.
    void Start() override { UpdateGoldEarn(0); }

    void UpdateKilled() { ++totalKilled; }
    void UpdateLevelReach();
    // Adds gold and counts the HUD's gold text up to the new total.
    void UpdateGoldEarn(int32_t value);
};

}  // namespace game
