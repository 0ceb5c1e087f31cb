#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

// One point where two colliders touch, seen from the object receiving the callback.
struct ContactPoint {
    Vec3 point{0, 0, 0};
    // Points from the other collider toward this one: the way this object is pushed.
    Vec3 normal{0, 0, 0};
    // Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
