#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// One segment of a stone snake's body. It lives in the world, not under the snake, and each
// physics step takes the place of the segment (or head) in front of it, so the body trails the
// head's path. It shows only while its snake is out, and goes for good with the snake.
class SnakeFollow : public engine::Component {
public:
    engine::Rigidbody* rb = nullptr;
    engine::Ref<engine::Transform> target;  // the segment or head in front
    engine::Transform* look = nullptr;      // its visible part
    engine::Ref<engine::GameObject> snake;  // the head whose body this is

    void Awake() override;
    // Leaves the snake for the world, under the shared effect pool.
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
