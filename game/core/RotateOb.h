#pragma once
#include "engine/core/Component.h"

namespace game {

// A decoration that spins about the vertical axis without end.
class RotateOb : public engine::Component {
public:
    float r = 180;  // start heading, degrees

    void Start() override;
};

}  // namespace game
