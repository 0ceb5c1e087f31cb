#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks an object as an enemy for look-ups; it has no state and no behaviour.
class Monster : public engine::Component {};

}  // namespace game
