#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

// The run's camera rig. It takes the shake and zoom requests of the run; following the
// character and the picture effects join it with the camera work.
class CameraFollowTarget : public engine::Component {
public:
    engine::Transform* Target = nullptr;
    engine::Vec3 offSet{0, 0, 0};
    engine::Transform* camTransform = nullptr;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    engine::Vec3 originalPos{0, 0, 0};
    bool IsZoomIn = false;
    float zoom = 45;
    float saturation = 0.06f;
    bool isDie = false;

    void ShakeCamera(float duration, float amount) {
        shakeDuration = duration;
        shakeAmount = amount;
    }
    // true zooms in (death), false zooms back out (revive).
    void ZoomIn(bool zoomIn) {
        IsZoomIn = true;
        isDie = zoomIn;
    }
    engine::Vec3 GetPos() const { return transform()->position(); }
};

}  // namespace game
