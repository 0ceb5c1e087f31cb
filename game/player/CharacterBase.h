#pragma once
#include <cstdint>

#include "game/player/HumanBase.h"

namespace game {

// The player character's state. So far: the level the run has reached.
class CharacterBase : public HumanBase {
public:
    int32_t Level = 1;
};

}  // namespace game
