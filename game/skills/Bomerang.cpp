#include "game/skills/Bomerang.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/CharacterBase.h"

namespace game {

engine::Vec3 Bomerang::ThrowDirection(int32_t index) {
    switch (index) {
        case 1:
            return {1, 0, 0};
        case 2:
            return {-1, 0, 0};
        case 3:
            return {0, 0, -1};
        default:
            return {0, 0, 1};
    }
}

void Bomerang::Start() {
    dirThrow = ThrowDirection(Index);
}

void Bomerang::FixedUpdate() {
    const float dt = engine().time.fixedDeltaTime;
    engine::Transform* t = transform();
    t->Translate(dirThrow * speed * dt);
    t->Rotate({0, angle, 0});
    if (!characterBase) return;
    const engine::Transform* body =
        characterBase->playerSelf ? characterBase->playerSelf : characterBase->transform();
    // Measured on the ground plane: it flies at chest height, the body stands on the ground.
    engine::Vec3 d = t->position() - body->position();
    d.y = 0;
    const float distance = glm::length(d);
    if (distance > kReturnDistance) IsBack = true;
    if (IsBack && distance < kCatchDistance) {
        IsBack = false;
        gameObject->SetActive(false);
    }
}

void Bomerang::Update() {
    if (!bomerang) return;
    // Turns in steps of 120 degrees, each spread over its tenth of a second.
    const float dt = engine().time.deltaTime;
    bomerang->Rotate({0, kSpinDegrees * dt / kSpinPeriod, 0});
}

}  // namespace game
