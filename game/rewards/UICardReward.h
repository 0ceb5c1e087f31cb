#pragma once
#include "engine/core/Component.h"
#include "game/player/CharacterBase.h"

namespace game {

// The level-up card offer. The run controller hands it the character when the run begins.
class UICardReward : public engine::Component {
public:
    CharacterBase* characterBase = nullptr;
    void Init(CharacterBase* character) { characterBase = character; }
};

}  // namespace game
