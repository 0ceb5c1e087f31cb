/*
 * Picks the engine's main camera and converts between world and screen space. Cameras register
 * while enabled, and main chooses from that list. Both conversions build on the same view and
 * projection matrices, so ScreenPointToRay reverses WorldToScreenPoint; screen y runs down from
 * the top.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Draw2D.h"

namespace engine {

Camera* Camera::main(Engine& engine) {
    auto& cams = RenderRegistry::Get(engine).cameras.items;
    if (cams.empty()) return nullptr;
    if (cams.size() == 1) return cams[0];
    // Several: the registry's order is not the scenes' order, so walk the scenes.
    Camera* found = nullptr;
    engine.scenes.ForEachScene([&](const Scene& s) {
        for (int i = 0; i < s.objectCount() && !found; ++i) {
            GameObject* go = s.objectAt(i);
            if (go->destroyPending() || !go->activeInHierarchy()) continue;
            for (auto& c : go->components()) {
                auto* cam = dynamic_cast<Camera*>(c.get());
                if (cam && cam->registrySlot_ >= 0) {
                    found = cam;
                    break;
                }
            }
        }
    });
    // Falls back to the first registered camera when the walk finds none, for instance because its
    // object is awaiting destruction.
    return found ? found : cams[0];
}

Mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    Mat4 worldToCamera = glm::mat4_cast(glm::inverse(t->rotation())) * glm::translate(Mat4(1.0f), -t->position());
    // The z flip turns the camera's forward +z into the -z that glm::perspective looks along.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * worldToCamera;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    float n = std::max(1e-4f, nearClip);
    float f = std::max(n * 1.001f, farClip);
    return glm::perspective(glm::clamp(fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad, std::max(1e-4f, aspect), n, f);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 size) const {
    Vec4 view = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix(size.x / std::max(1.0f, size.y)) * view;
    // Keeps the division finite for points level with the camera.
    float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    Vec2 ndc(clip.x / w, clip.y / w);
    // With a size of 540 x 960, ndc (0, 0) gives (270, 480); z is the distance ahead, negative
    // behind the camera.
    return Vec3((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, -view.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, Draw2DLayer::Get(engine()).screenSize);
}

void Camera::ScreenPointToRay(Vec2 screen, Vec2 size, Vec3& origin, Vec3& direction) const {
    Mat4 inv = glm::inverse(projectionMatrix(size.x / std::max(1.0f, size.y)) * viewMatrix());
    Vec2 ndc(screen.x / std::max(1.0f, size.x) * 2 - 1, 1 - screen.y / std::max(1.0f, size.y) * 2);
    // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane.
    Vec4 nearP = inv * Vec4(ndc, -1, 1), farP = inv * Vec4(ndc, 1, 1);
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    origin = a;
    direction = glm::normalize(b - a);
}

void Camera::OnEnable() { RenderRegistry::Get(engine()).cameras.Add(this); }
void Camera::OnDisable() { RenderRegistry::Get(engine()).cameras.Remove(this); }

}  // namespace engine
