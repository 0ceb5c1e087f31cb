/*
 * Places the copies as children at local x 0 to length - 1, so they move with this object.
 */
#include "game/waves/GroupEnemyEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void GroupEnemyEvent::Start() {
    if (!ob) return;
    for (int32_t i = 0; i < length; ++i)
        if (engine::GameObject* copy = engine().Instantiate(*ob, transform()))
            copy->transform.SetLocalPosition(engine::Vec3(static_cast<float>(i), 0, 0));
}

}  // namespace game
