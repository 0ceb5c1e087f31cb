#include "game/skills/M_Barrel.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/ObjectPool.h"

namespace game {

void M_Barrel::SpawnSkill() {
    engine::Camera* camera = engine::Camera::main(engine());
    cam = camera ? camera->transform() : nullptr;
    engine::Transform* cask = InstanceSkillFromPool(kPoolKey);
    if (!cask) return;
    cask->SetLocalPosition(engine::Vec3(0));
    // Without a camera it comes from as high above the manager as a camera sits. The cask is a
    // body that can hit on its way, so it starts where the camera rests, never where it shakes.
    engine::Vec3 eye = cam ? cam->position() : transform()->position() + engine::Vec3(0, 12, -8);
    if (cam && cam->parent())
        if (const CameraFollowTarget* rig = cam->parent()->gameObject->GetComponent<CameraFollowTarget>();
            rig && rig->camTransform == cam)
            eye = rig->RestingEyePosition();
    cask->SetPosition(eye + engine::Vec3(kCameraOffsetX, 0, 0));
    engine::Vec3 aim = GetPosAroundPlayer(kLandingRadius) - cask->position();
    aim.y = 0;
    if (glm::length(aim) > 1e-4f) cask->LookAt(cask->position() + glm::normalize(aim));
    const engine::Vec3 q = GetPosAroundPlayer(kLandingRadius);
    engine::Tweens::Move(cask, {q.x, 0, q.z}, kFlightSeconds)->SetEase(engine::Ease::Flash);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(q.x, 0.1f, q.z, kMarkerFx);
}

}  // namespace game
