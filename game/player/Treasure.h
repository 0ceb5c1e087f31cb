#pragma once
#include "game/player/Item.h"

namespace game {

// A treasure chest. Its reward panel is not part of the game yet: collecting one is counted on
// the wave controller and written to the log.
class Treasure : public Item {
public:
    void Effect() override;
};

}  // namespace game
