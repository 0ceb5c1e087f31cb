#pragma once
#include "engine/core/Component.h"

namespace game {

// A burst of light that plays once each time it is switched on: it grows from half its size
// while it fades out, then switches itself off. In real time, so it plays on paused screens too.
class UIAnimFlash : public engine::Component {
public:
    float duration = 0.45f;
    float peakAlpha = 0.7f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
