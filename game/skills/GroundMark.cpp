/*
 * Holds the object at a fixed world height, writing the position only when it is off by 0.0001 or
 * more.
 */
#include "game/skills/GroundMark.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void GroundMark::Settle() {
    engine::Transform* t = transform();
    engine::Vec3 p = t->position();
    if (std::abs(p.y - height) < 1e-4f) return;
    p.y = height;
    t->SetPosition(p);
}

}  // namespace game
