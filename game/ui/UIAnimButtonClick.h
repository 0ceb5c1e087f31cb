#pragma once
#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// The press effect of a button: a click sound, a quick squeeze and a release, then optionally an
// object is shown once the release is over. All in real time, so it also plays on pause screens.
// A Button on the same object runs Click on every click by itself.
class UIAnimButtonClick : public engine::Component {
public:
    float startTime = 0.1f;  // seconds to squeeze
    float timeScale = 0.1f;  // seconds held squeezed, and seconds to release
    float scaleValue = 0.9f;  // the squeezed scale
    engine::GameObject* UIObject = nullptr;  // shown after the press when set

    void Awake() override;

    void Click();

private:
    engine::Sequence ShowAfter(float seconds);
    engine::TweenHandle squeeze_;
    engine::TweenHandle release_;
    engine::SequenceHandle pendingShow_;
};

}  // namespace game
