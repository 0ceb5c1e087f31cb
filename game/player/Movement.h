#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Moves its object at a constant velocity in game time.
class Movement : public engine::Component {
public:
    engine::Vec3 movementVector{0, 0, 0};  // world units per second

    void Update() override;
};

}  // namespace game
