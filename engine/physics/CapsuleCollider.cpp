/*
 * Describes a capsule as a segment along one local axis plus a radius. The setters clamp their
 * input and then report the shape change; the geometry queries first pass through Scaled, so the
 * built shape, closest point, extents and volume agree on the same scaled dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/PaddedShape.h"

namespace engine {

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

// The larger of the two cross scales sets the radius. With radius 0.5, height 2 along Y and scale
// (2, 1, 1), the radius becomes 1 and the half segment max(1 - 1, 0) = 0.
void CapsuleCollider::Scaled(const Vec3& s, float& radius, float& halfSegment) const {
    float along = s[direction_];
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    radius = std::max(radius_ * across, 1e-4f);
    // A capsule shorter than its two caps is a sphere.
    halfSegment = std::max(height_ * along * 0.5f - radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& absScale, bool padded) const {
    float r, half;
    Scaled(absScale, r, half);
    switch (direction_) {
        case 0: return MakeShape<btCapsuleShapeX>(padded, r, 2 * half);
        case 2: return MakeShape<btCapsuleShapeZ>(padded, r, 2 * half);
        default: return MakeShape<btCapsuleShape>(padded, r, 2 * half);
    }
}

Vec3 CapsuleCollider::ClosestPointLocal(const Vec3& local, const Vec3& absScale) const {
    float r, half;
    Scaled(absScale, r, half);
    Vec3 axis(0.0f);
    axis[direction_] = 1.0f;
    Vec3 onSegment = axis * std::clamp(local[direction_], -half, half);
    Vec3 d = local - onSegment;
    float len = glm::length(d);
    // Points inside come back unchanged; past this test len exceeds r, which is at least 1e-4, so
    // the division cannot be by zero.
    return len <= r ? local : onSegment + d * (r / len);
}

Vec3 CapsuleCollider::WorldExtents(const Quat& rotation, const Vec3& absScale) const {
    float r, half;
    Scaled(absScale, r, half);
    Vec3 axis(0.0f);
    axis[direction_] = 1.0f;
    return glm::abs(rotation * axis) * half + Vec3(r);
}

float CapsuleCollider::Volume(const Vec3& absScale) const {
    float r, half;
    Scaled(absScale, r, half);
    return math::kPi * r * r * (2 * half + 4.0f / 3.0f * r);
}

}  // namespace engine
