#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z); `height` counts both end caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& absScale, bool padded) const override;
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& absScale) const override;
    Vec3 WorldExtents(const Quat& rotation, const Vec3& absScale) const override;
    float Volume(const Vec3& absScale) const override;

private:
    // Scaled radius and half the distance between the cap centres.
    void Scaled(const Vec3& absScale, float& radius, float& halfSegment) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
