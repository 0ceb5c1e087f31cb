/*
 * Snaps the object to its target without smoothing; with no target it stays put.
 */
#include "game/core/FollowPlayer.h"

namespace game {

void FollowPlayer::FixedUpdate() {
    if (!target) return;
    engine::Vec3 p = target->position();
    transform()->SetPosition(isPickupBox ? p : engine::Vec3(p.x, 1, p.z));
}

}  // namespace game
