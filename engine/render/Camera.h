#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// A perspective view from its object, looking along the object's forward (+Z) with its up (+Y).
// The first enabled camera in the scenes is the one drawn.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500;
    Color clearColor = Color::FromRGB(122, 196, 235);

    static Camera* main(Engine& engine);

    // OpenGL's convention (right-handed, looking down -Z): the flip from our +Z forward happens
    // here and only here.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;

    // Screen pixels with the origin at the top-left, y down; z is the distance in front of the
    // camera (negative behind it). Without a size, the interface's screen size is used.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the camera through a screen pixel; `direction` is normalised.
    void ScreenPointToRay(Vec2 screen, Vec2 screenSize, Vec3& origin, Vec3& direction) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct RenderRegistry::List;
    int registrySlot_ = -1;
};

}  // namespace engine
