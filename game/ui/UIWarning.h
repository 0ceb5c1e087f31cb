#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

// The boss warning banner: while it shows, its background breathes in and out of view and the
// warning sign pulses, until it is hidden again.
class UIWarning : public engine::Component {
public:
    static constexpr float kFadeTime = 1;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.8f;

    engine::Image* bg = nullptr;           // the banner's own image, found when created
    engine::Transform* warning = nullptr;  // the element that pulses

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle fade_;
    engine::TweenHandle pulse_;
};

}  // namespace game
