#include "engine/physics/BoxCollider.h"

// Bullet's box header trips GCC's uninitialised-use check when its inline virtuals are emitted
// here, for the padded box.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PaddedShape.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& s) {
    size_ = glm::max(s, Vec3(0.0f));
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& absScale, bool padded) const {
    Vec3 half = glm::max(size_ * absScale * 0.5f, Vec3(1e-4f));
    auto box = MakeShape<btBoxShape>(padded, bt::ToBt(half));
    // Bullet keeps the outer size when the margin changes; a thin box needs a thin margin.
    float smallest = std::min({half.x, half.y, half.z});
    static_cast<btBoxShape*>(box.get())->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

Vec3 BoxCollider::ClosestPointLocal(const Vec3& local, const Vec3& absScale) const {
    Vec3 half = size_ * absScale * 0.5f;
    return glm::clamp(local, -half, half);
}

Vec3 BoxCollider::WorldExtents(const Quat& rotation, const Vec3& absScale) const {
    Vec3 half = size_ * absScale * 0.5f;
    glm::mat3 m = glm::mat3_cast(rotation);
    // glm is column-major: m[j] is the world direction of local axis j.
    return glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
}

float BoxCollider::Volume(const Vec3& absScale) const {
    Vec3 s = size_ * absScale;
    return std::max(s.x * s.y * s.z, 1e-9f);
}

}  // namespace engine
