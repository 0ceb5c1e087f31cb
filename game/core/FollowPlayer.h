#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

// Keeps an object on the character every physics step: the pickup sphere sits exactly on it,
// anything else at a height of 1 above the ground under it.
class FollowPlayer : public engine::Component {
public:
    engine::Transform* target = nullptr;
    bool isPickupBox = false;

    void FixedUpdate() override;
};

}  // namespace game
