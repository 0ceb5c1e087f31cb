/*
 * Sphere collision shape whose size follows the scale it is given; the shape, closest point,
 * extents and volume take their radius from ScaledRadius, so they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/PaddedShape.h"

namespace engine {

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

// The largest axis decides: radius 0.5 at scale (1, 2, 3) gives 1.5. The floor keeps the result
// above zero.
float SphereCollider::ScaledRadius(const Vec3& s) const { return std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f); }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& absScale, bool padded) const {
    return MakeShape<btSphereShape>(padded, ScaledRadius(absScale));
}

Vec3 SphereCollider::ClosestPointLocal(const Vec3& local, const Vec3& absScale) const {
    float r = ScaledRadius(absScale);
    float d = glm::length(local);
    // Outside the sphere d is greater than r and so above zero, which keeps the division defined.
    return d <= r ? local : local * (r / d);
}

Vec3 SphereCollider::WorldExtents(const Quat&, const Vec3& absScale) const { return Vec3(ScaledRadius(absScale)); }

float SphereCollider::Volume(const Vec3& absScale) const {
    float r = ScaledRadius(absScale);
    return 4.0f / 3.0f * math::kPi * r * r * r;
}

}  // namespace engine
