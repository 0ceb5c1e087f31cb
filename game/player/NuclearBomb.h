#pragma once
#include "game/player/Item.h"

namespace game {

// Clears the field of every enemy but the bosses.
class NuclearBomb : public Item {
public:
    void Effect() override;
};

}  // namespace game
