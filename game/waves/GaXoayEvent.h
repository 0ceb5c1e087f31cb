#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

// A spinning ring of chickens that roams the field: every 3 s it heads for a new point 15 units
// around the character, turning all the while; each chicken hurts on touch and is then gone.
class GaXoayEvent : public engine::Component {
public:
    static constexpr float kRadius = 3;
    static constexpr int kRoamDistance = 15;
    static constexpr float kMoveSeconds = 3;

    int32_t quantity = 4;
    float speed = 5;  // seconds per full turn
    std::vector<engine::Transform*> chickens;
    engine::Vec3 targetPos{0, 0, 0};
    float duration = 3;  // seconds left of the current move

    void Awake() override;
    void Start() override;
    void Update() override;

    void Move();
};

}  // namespace game
