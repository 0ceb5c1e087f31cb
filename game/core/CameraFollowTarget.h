#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"

namespace game {

// The run's camera rig: follows the character from a fixed offset with a soft lag, shakes the
// camera (a child of the rig) on impacts, and zooms in with the colour draining away when the
// character dies, back out on revive. Shake and zoom run on real time, so they go on in a pause.
class CameraFollowTarget : public engine::Component {
public:
    static constexpr float kRestZoom = 45;
    static constexpr float kDeathZoom = 29;   // a zoom-in ends once below this
    static constexpr float kMinZoom = 27;
    static constexpr float kRestSaturation = 0.06f;

    engine::Transform* Target = nullptr;
    engine::Vec3 offSet{0, 0, 0};
    engine::Transform* camTransform = nullptr;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    engine::Vec3 originalPos{0, 0, 0};
    engine::Camera* cam = nullptr;  // the camera on camTransform when not set
    bool IsZoomIn = false;
    float zoom = kRestZoom;
    float saturation = kRestSaturation;
    // The colour grading. Its own scale keeps colours at 1, so the rig's values, which keep them
    // at 0, are handed over as 1 + value.
    engine::PostEffect* postProcessing = nullptr;
    bool isDie = false;

    // The offset to the target as the scene placed them.
    void Awake() override;
    // The camera's rest position; from here on the rig follows the run's character.
    void Start() override;
    void Update() override;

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
    // Where the camera would be without its shake: rules that start from the camera use this, so
    // the shake (looks, on the looks' own random numbers) never moves them.
    engine::Vec3 RestingEyePosition() const;

    // The field of view and the saturation the picture shows now.
    float FieldOfView() const { return cam ? cam->fieldOfView : kRestZoom; }
    float PictureSaturation() const { return postProcessing ? postProcessing->saturation - 1 : kRestSaturation; }

private:
    void SetFieldOfView(float fov);
    void SetPictureSaturation(float s);
    void Follow();
    void Shake(float realDt);
    void Zoom(float realDt);
};

}  // namespace game
