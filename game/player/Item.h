#pragma once
#include "engine/core/Component.h"
#include "game/player/ItemType.h"

namespace game {

// A pickup lying in the arena. The pickups' own rules (collection, magnet pull) build on it.
class Item : public engine::Component {
public:
    ItemType itemType = ItemType::Coin;
};

}  // namespace game
