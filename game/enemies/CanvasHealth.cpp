#include "game/enemies/CanvasHealth.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/GameController.h"

namespace game {

void CanvasHealth::UpdateHealthUI(float currentHealth, float currentMaxHealth) {
    const float fill = currentMaxHealth > 0 ? currentHealth / currentMaxHealth : 0;
    if (healthUI) healthUI->SetFillAmount(fill);
    if (fillBar) {
        // The bar shrinks toward its left end, as a filled image does.
        const float k = std::clamp(fill, 0.0f, 1.0f);
        engine::Vec3 s = fillBar->localScale();
        fillBar->SetLocalScale(engine::Vec3(std::max(k, 0.0001f), s.y, s.z));
        fillBar->SetLocalPosition(engine::Vec3(-(1 - k) * 0.5f, fillBar->localPosition().y, fillBar->localPosition().z));
    }
}

void CanvasHealth::LateUpdate() {
    // The bar only turns to be read on screen; unwatched, nothing looks at it.
    if (engine().skipUnseenWork) return;
    // The run's camera rig first: asking the renderer walks the scenes when there are several.
    engine::Transform* cam = nullptr;
    if (GameController* gc = GameController::Instance())
        if (gc->mainCamera) cam = gc->mainCamera->camTransform;
    if (!cam)
        if (engine::Camera* main = engine::Camera::main(engine())) cam = main->transform();
    if (cam) transform()->LookAt(cam->position());
}

}  // namespace game
