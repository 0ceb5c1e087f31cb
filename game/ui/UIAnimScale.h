#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// An attention pulse while shown: the height swings between 0.6 and 2 every 0.3 s, back and forth
// forever, on game time (it rests while the game is paused).
class UIAnimScale : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle pulse_;
};

}  // namespace game
