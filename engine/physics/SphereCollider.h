/*
 * Declares a sphere collider that keeps one unscaled radius and answers the base class's shape,
 * closest-point, extent and volume queries from it and the scale passed in.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& absScale, bool padded) const override;
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& absScale) const override;
    Vec3 WorldExtents(const Quat& rotation, const Vec3& absScale) const override;
    float Volume(const Vec3& absScale) const override;

private:
    float ScaledRadius(const Vec3& absScale) const;
    // Unscaled; SetRadius raises a negative value to zero.
    float radius_ = 0.5f;
};

}  // namespace engine
