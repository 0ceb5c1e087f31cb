#include "game/core/CameraFollowTarget.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/core/GameController.h"
#include "game/ui/UISetting.h"

namespace game {

void CameraFollowTarget::Awake() {
    if (Target) offSet = transform()->position() - Target->position();
    if (!cam && camTransform) cam = camTransform->gameObject->GetComponent<engine::Camera>();
}

void CameraFollowTarget::SetFieldOfView(float fov) {
    if (cam) cam->fieldOfView = fov;
}

void CameraFollowTarget::SetPictureSaturation(float s) {
    if (postProcessing) postProcessing->saturation = 1 + s;
}

void CameraFollowTarget::Start() {
    if (camTransform) originalPos = camTransform->localPosition();
    if (GameController* gc = GameController::Instance(); gc && gc->currentCharacter) Target = gc->currentCharacter;
}

void CameraFollowTarget::Update() {
    Follow();
    float realDt = engine().time.unscaledDeltaTime;
    Shake(realDt);
    if (IsZoomIn) Zoom(realDt);
}

void CameraFollowTarget::Follow() {
    if (!Target) return;
    // An eighth of the way each frame: the lag is softer at higher frame rates. The height stays
    // the offset's whatever the target does.
    engine::Vec3 t = Target->position();
    engine::Vec3 goal(t.x + offSet.x, offSet.y, t.z + offSet.z);
    engine::Vec3 p = transform()->position();
    transform()->SetPosition(p + (goal - p) * 0.125f);
}

engine::Vec3 CameraFollowTarget::RestingEyePosition() const {
    if (!camTransform) return transform()->position();
    engine::Transform* parent = camTransform->parent();
    return parent ? parent->TransformPoint(originalPos) : originalPos;
}

void CameraFollowTarget::Shake(float realDt) {
    // With vibration switched off a pending shake waits until it is switched on again.
    if (UISetting::IsVibrationOff || !camTransform) return;
    if (shakeDuration > 0) {
        camTransform->SetLocalPosition(originalPos + engine().presentationRandom.insideUnitSphere() * shakeAmount);
        shakeDuration -= realDt;
    } else {
        shakeDuration = 0;
        camTransform->SetLocalPosition(originalPos);
    }
}

void CameraFollowTarget::Zoom(float realDt) {
    float a = isDie ? 1.0f : -1.0f;
    zoom = std::clamp(zoom - 5 * a * realDt, kMinZoom, kRestZoom);
    SetFieldOfView(zoom);
    saturation = std::clamp(saturation - 0.5f * a * realDt, -0.8f, 0.1f);
    SetPictureSaturation(saturation);
    if (zoom < kDeathZoom) {
        // Normal colours at the end; the field keeps the grey it reached for the zoom back out.
        IsZoomIn = false;
        SetPictureSaturation(kRestSaturation);
    }
    if (zoom >= kRestZoom) {
        IsZoomIn = false;
        SetFieldOfView(kRestZoom);
        SetPictureSaturation(kRestSaturation);
    }
}

}  // namespace game
