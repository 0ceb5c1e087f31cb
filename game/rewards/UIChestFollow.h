#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

// Marks the chest picture of the opening with the object it stands for; it does nothing itself.
class UIChestFollow : public engine::Component {
public:
    engine::Transform* target = nullptr;
};

}  // namespace game
