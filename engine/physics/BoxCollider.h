/*
 * Supplies the box geometry behind Collider's overrides. The size is kept unscaled and each
 * override takes the scale as an argument, so no scaled copy can go stale.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& absScale, bool padded) const override;
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& absScale) const override;
    Vec3 WorldExtents(const Quat& rotation, const Vec3& absScale) const override;
    float Volume(const Vec3& absScale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
