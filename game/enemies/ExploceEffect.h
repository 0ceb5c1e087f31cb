#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// A blast zone of fixed damage: every new touch of the character's body costs it `damage`. It
// stays on after a hit, so walking out and back in hurts again.
class ExploceEffect : public engine::Component {
public:
    int32_t damage = 300;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
