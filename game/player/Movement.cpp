/*
 * Advances the position by velocity times frame time in each update.
 */
#include "game/player/Movement.h"

#include "engine/core/Engine.h"

namespace game {

void Movement::Update() {
    transform()->SetPosition(transform()->position() + movementVector * engine().time.deltaTime);
}

}  // namespace game
