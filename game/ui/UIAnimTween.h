#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// A panel's entrance, each time it is shown, in real time. Scale mode pops it in from nothing;
// move mode slides its anchored position in from `value` away. isDown comes down from above,
// isUp up from below, isLeft in from the left and isRight in from the right; the first one set
// in that order counts.
class UIAnimTween : public engine::Component {
public:
    static constexpr float kDefaultPopTime = 0.25f;

    float value = 0;      // distance travelled (canvas units)
    float timeDelay = 0;  // seconds; in scale mode 0 means kDefaultPopTime, which is then kept
    bool isDown = false;
    bool isUp = false;
    bool isLeft = false;
    bool isRight = false;
    bool isScale = false;
    engine::Ease ease = engine::Ease::OutQuad;
    // Where the slide ends: the anchored position the panel had when last shown.
    engine::Vec2 startAnchoredPosition{0, 0};

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle tween_;
};

}  // namespace game
