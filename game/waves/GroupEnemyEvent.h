#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

// A line of copies of one object, one unit apart along its own x axis, made at its first start.
class GroupEnemyEvent : public engine::Component {
public:
    const engine::Template* ob = nullptr;
    int32_t length = 10;

    void Start() override;
};

}  // namespace game
