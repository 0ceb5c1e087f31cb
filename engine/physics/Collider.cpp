/*
 * Passes a collider's life events and setting changes on to the physics world, and answers pose
 * queries straight from the transform. Enabling adds the collider to the world, and trigger,
 * centre and size changes are reported only while it is registered. The world-space queries read
 * the transform at each call, so they need no registration.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

void Collider::TransformChanged() {
    if (world_) world_->LooseChanged(this);
}

Collider::~Collider() {
    // The engine disables a live component before it goes, so this only covers an unusual
    // teardown; no callbacks then, the shape's virtuals are already gone.
    if (registered_ && world_) world_->RemoveCollider(this, false);
}

void Collider::OnEnable() { PhysicsWorld::Get(engine()).AddCollider(this); }

void Collider::OnDisable() {
    if (registered_ && world_) world_->RemoveCollider(this, true);
}

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (registered_) world_->ColliderChanged(this);
}

void Collider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Marked even while unregistered, so a change made then is not lost.
    shapeDirty_ = true;
    if (registered_) world_->ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!registered_) return nullptr;
    if (homeless_) world_->FlushPending();
    return body_;
}

Vec3 Collider::AbsScale() const { return glm::abs(transform()->lossyScale()); }

Vec3 Collider::ShapeCenterWorld() const { return transform()->TransformPoint(center_); }

Bounds Collider::bounds() const {
    return Bounds{ShapeCenterWorld(), WorldExtents(transform()->rotation(), AbsScale())};
}

Vec3 Collider::ClosestPoint(const Vec3& p) const {
    Vec3 c = ShapeCenterWorld();
    Quat r = transform()->rotation();
    // Undoes position and rotation but not scale: `local` stays in world units, so AbsScale is
    // handed over separately.
    Vec3 local = glm::inverse(r) * (p - c);
    return c + r * ClosestPointLocal(local, AbsScale());
}

}  // namespace engine
