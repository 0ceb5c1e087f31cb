#pragma once
#include "game/player/Item.h"

namespace game {

// Heals a share of the character's maximum health.
class Meat : public Item {
public:
    float recover = 0.3f;

    void Effect() override;
};

}  // namespace game
