#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Item.h"

namespace game {

// Gold. A pooled coin lies on its trigger; a victory coin has a body, falls, and rests where it
// lands on the ground so the pickup sphere can touch it.
class Coin : public Item {
public:
    static constexpr int kGroundLayer = 6;

    int32_t value = 10;
    engine::Collider* col = nullptr;
    engine::Rigidbody* rb = nullptr;

    void Awake() override;
    void Effect() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
