#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps an enemy standing where it was placed, for showcases: as it wakes, before the enemy's
// own behaviours have started, it takes their batched steps (a boss's attack cycle among them)
// off the batch service, switches them off, stops their timed loops and halts the chase. The
// body still takes hits, flashes and can die.
class StandStill : public engine::Component {
public:
    bool idle = false;  // set once the enemy has been stilled

    // Before the enemy's own first start, so a boss makes no minions and starts no loop.
    void Awake() override;
};

}  // namespace game
