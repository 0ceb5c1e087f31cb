#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// An attention wobble while shown: ob1 shakes its rotation, ob2 rocks 6 degrees about its
// forward axis, both back and forth forever on game time (they rest while the game is paused).
class UIAnimRotate : public engine::Component {
public:
    engine::GameObject* ob1 = nullptr;
    engine::GameObject* ob2 = nullptr;

    // Remembers the resting rotations.
    void Awake() override;
    void OnEnable() override;
    // Stops and puts both back to rest, so the next show starts from there.
    void OnDisable() override;

private:
    engine::TweenHandle shake_;
    engine::TweenHandle rock_;
    engine::Quat rest1_{1, 0, 0, 0};
    engine::Quat rest2_{1, 0, 0, 0};
};

}  // namespace game
