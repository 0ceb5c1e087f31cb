#pragma once
#include <cstdint>

#include "game/player/Item.h"

namespace game {

// An experience gem. Gems are not pooled: every death makes a new one and collecting destroys it.
class GemXp : public Item {
public:
    int32_t xp = 1;

    // A gem lists itself for the magnet; it keeps the pull state of its one life.
    void OnEnable() override;
    void Effect() override;

protected:
    void Vanish() override;
};

}  // namespace game
