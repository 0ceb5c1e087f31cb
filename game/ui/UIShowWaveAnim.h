#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

namespace game {

// Drops the wave banner in from above each time it is shown. The drop runs on real time, so a
// banner shown while a panel pauses the run still lands.
class UIShowWaveAnim : public engine::Component {
public:
    static constexpr float kStartY = 500;
    static constexpr float kRestY = -140;
    static constexpr float kDropTime = 1;

    engine::RectTransform* rect = nullptr;  // the banner's own rect when not set

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle drop_;
};

}  // namespace game
