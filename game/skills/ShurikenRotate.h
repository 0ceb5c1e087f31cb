#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// The shuriken's spinning look: on every switch-on it starts again from `r` degrees and spins to
// 360 in 0.15 s, over and over.
class ShurikenRotate : public engine::Component {
public:
    static constexpr float kSpinSeconds = 0.15f;

    int32_t r = 180;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
