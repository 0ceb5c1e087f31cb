#pragma once
#include "game/player/Item.h"

namespace game {

// A treasure chest: collecting one is counted on the wave controller and opens the chest's
// reward panel.
class Treasure : public Item {
public:
    void Effect() override;
};

}  // namespace game
