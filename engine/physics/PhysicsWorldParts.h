#pragma once
// What the translation units of PhysicsWorld share (set-up and registration in PhysicsWorld.cpp,
// then PhysicsStep, PhysicsJoints, PhysicsContacts and PhysicsQueries): the tags a Bullet object
// carries and the small helpers every part needs. Not for use outside the world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_parts {

// What a Bullet object stands for, kept in its user indices so the broadphase filter and the
// contact pass need no look-ups: the kind in the first, flags in the second, the owning body's
// serial in the third.
enum ObjectKind { kKindBody = 1, kKindLoose = 2 };
enum ObjectFlags { kFlagTrigger = 1, kFlagHasBody = 2, kFlagDynamic = 4, kFlagNoShape = 8 };

// The version of a transform whose world pose is up to date. Transforms count a change only when
// they turn from clean to changed, so a version is remembered only once the pose has been
// brought up to date; the next move is then sure to count.
inline uint32_t SettledVersion(Transform* t) {
    (void)t->localToWorldMatrix();
    return t->version();
}

inline bool ScaleDiffers(const Vec3& a, const Vec3& b) {
    Vec3 d = glm::abs(a - b);
    return d.x > 1e-5f || d.y > 1e-5f || d.z > 1e-5f;
}

}  // namespace engine::physics_parts

namespace engine {

inline btTransform PhysicsWorld::ShapePose(const Collider* c) {
    return bt::ToBt(c->ShapeCenterWorld(), c->transform()->rotation());
}

inline btTransform PhysicsWorld::BodyOffset(const Rigidbody* b) {
    return bt::ToBt(b->offsetPosition_, b->offsetRotation_);
}

}  // namespace engine
