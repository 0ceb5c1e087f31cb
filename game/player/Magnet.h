#pragma once
#include "game/player/Item.h"

namespace game {

// Pulls every listed coin and gem from anywhere on the field.
class Magnet : public Item {
public:
    void Effect() override;
};

}  // namespace game
