#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the collider shapes. A collider moves with the nearest Rigidbody at or above it (as a
// part of that body's shape); without one it is static geometry that follows its transform.
// Disabling it, or deactivating its object, takes it out of the world; enabling puts it back
// where its transform is then. Sizes are multiplied by the transform's scale when the shape is
// built: on enabling, on a size change, and when a moved transform shows a new scale.
class Collider : public Component, public TransformWatcher {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    // Centre of the shape in the object's local space.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c);

    // The body this collider moves with, or null for static geometry.
    Rigidbody* attachedRigidbody() const;

    // World-space box around the shape at the transform's current pose.
    Bounds bounds() const;
    // The point on the shape nearest to `p`; `p` itself when it lies inside.
    Vec3 ClosestPoint(const Vec3& p) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape centred on the origin, sizes multiplied by `absScale`; `padded` for a part of a
    // body (see PaddedShape).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& absScale, bool padded) const = 0;
    // Nearest point to `local`, both in the shape's frame (centre at the origin, world units).
    virtual Vec3 ClosestPointLocal(const Vec3& local, const Vec3& absScale) const = 0;
    // Half size of the world-space box around the shape turned by `rotation`.
    virtual Vec3 WorldExtents(const Quat& rotation, const Vec3& absScale) const = 0;
    virtual float Volume(const Vec3& absScale) const = 0;
    // A size changed: the world rebuilds the shape before it next uses it.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vec3 ShapeCenterWorld() const;
    Vec3 AbsScale() const;
    // A collider with an object of its own watches its transform: a move or a new layer queues it
    // for the next step.
    void TransformChanged() override;

    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;

    // Bookkeeping of the world this collider is registered with; what bringing an object of its
    // own up to date after a move reads comes first.
    uint32_t seenVersion_ = 0;
    int layer_ = -1;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object, for static geometry and triggers
    PhysicsWorld* world_ = nullptr;
    Vec3 builtScale_{1, 1, 1};
    bool builtPadded_ = false;
    int index_ = -1;
    int looseIndex_ = -1;
    int pairCount_ = 0;
    bool registered_ = false;
    bool homeless_ = false;
    bool shapeDirty_ = true;
    bool queued_ = false;  // in the world's list of own objects to bring up to date
};

}  // namespace engine
