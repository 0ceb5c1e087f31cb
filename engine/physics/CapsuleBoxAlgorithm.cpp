#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <btBulletCollisionCommon.h>

#include <utility>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Whether a point between a capsule's body and a box it is apart from could ever push: not when
// the box is static and the body can neither move along the normal (an axis) nor turn so that the
// point comes closer. That is an upright enemy, held on the ground plane a hair above it: its
// rows would solve to nothing in every pass of every step.
bool CannotPush(const btCollisionObject* capsule, const btCollisionObject* box, const btVector3& normal) {
    const int flags = box->getCollisionFlags();
    if (!(flags & btCollisionObject::CF_STATIC_OBJECT) || (flags & btCollisionObject::CF_KINEMATIC_OBJECT))
        return false;
    const btRigidBody* body = btRigidBody::upcast(capsule);
    if (!body || body->isKinematicObject()) return false;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (normal[i] == 0) continue;
        if (axis >= 0) return false;
        axis = i;
    }
    if (axis < 0 || body->getLinearFactor()[axis] != 0 || body->getLinearVelocity()[axis] != 0) return false;
    for (int i = 0; i < 3; ++i)
        if (i != axis && (body->getAngularFactor()[i] != 0 || body->getAngularVelocity()[i] != 0)) return false;
    return true;
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObject* capsule = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
    // The manifold keeps the capsule first whichever way round the pair comes.
    if (m_dispatcher->needsCollision(capsule, box)) manifold_ = m_dispatcher->getNewManifold(capsule, box);
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::Contact(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& half,
                                  btVector3& pointOnBox, btVector3& normal, btScalar& distance) {
    // The squared distance from the axis point a + t·d to the box is convex and quadratic
    // between the t where the point crosses a face's plane: minimise each piece exactly.
    btVector3 d = b - a;
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) continue;
        for (btScalar side : {btScalar(-1), btScalar(1)}) {
            btScalar t = (side * half[i] - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)
        for (int k = i; k > 0 && cuts[k] < cuts[k - 1]; --k) std::swap(cuts[k], cuts[k - 1]);
    auto clampToBox = [&](const btVector3& p) {
        return btVector3(btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
                         btClamped(p.z(), -half.z(), half.z()));
    };
    btScalar bestT = 0, best = BT_LARGE_FLOAT;
    for (int k = 0; k + 1 < n; ++k) {
        btScalar lo = cuts[k], hi = cuts[k + 1];
        btVector3 mid = a + d * ((lo + hi) * btScalar(0.5));
        // Over this piece each axis is either inside its slab or past one face, for good.
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar face;
            if (mid[i] > half[i])
                face = half[i];
            else if (mid[i] < -half[i])
                face = -half[i];
            else
                continue;
            num += (a[i] - face) * d[i];
            den += d[i] * d[i];
        }
        btScalar t = den > SIMD_EPSILON ? btClamped(-num / den, lo, hi) : lo;
        btVector3 p = a + d * t;
        btScalar f = (p - clampToBox(p)).length2();
        if (f < best) {
            best = f;
            bestT = t;
        }
    }
    btVector3 p = a + d * bestT;
    btVector3 q = clampToBox(p);
    btVector3 gap = p - q;
    btScalar gap2 = gap.length2();
    if (gap2 > btScalar(1e-12)) {
        btScalar len = btSqrt(gap2);
        normal = gap / len;
        pointOnBox = q;
        distance = len - radius;
        return;
    }
    // The axis runs into the box: push out through the face nearest to the deepest axis point
    // among its two ends and the point found above.
    btScalar bestDepth = -1;
    const btVector3 candidates[3] = {a, b, p};
    for (const btVector3& c : candidates) {
        if (btFabs(c.x()) > half.x() || btFabs(c.y()) > half.y() || btFabs(c.z()) > half.z()) continue;
        btScalar exitDepth = BT_LARGE_FLOAT;
        int exitAxis = 1;
        btScalar exitSide = 1;
        for (int axis = 0; axis < 3; ++axis) {
            for (btScalar side : {btScalar(1), btScalar(-1)}) {
                btScalar depth = half[axis] - side * c[axis];
                if (depth < exitDepth) {
                    exitDepth = depth;
                    exitAxis = axis;
                    exitSide = side;
                }
            }
        }
        if (exitDepth <= bestDepth) continue;
        bestDepth = exitDepth;
        normal = btVector3(0, 0, 0);
        normal[exitAxis] = exitSide;
        pointOnBox = c;
        pointOnBox[exitAxis] = exitSide * half[exitAxis];
    }
    if (bestDepth < 0) {
        normal = btVector3(0, 1, 0);
        pointOnBox = btVector3(p.x(), half.y(), p.z());
        bestDepth = 0;
    }
    distance = -bestDepth - radius;
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);

    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    // A sphere is a capsule of no length.
    btVector3 axis(0, 0, 0);
    btScalar radius;
    if (capsuleWrap->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape*>(capsuleWrap->getCollisionShape())->getRadius();
    } else {
        auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
        axis = capsulePose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
        radius = capsule->getRadius();
    }
    btVector3 a = boxPose.invXform(capsulePose.getOrigin() - axis);
    btVector3 b = boxPose.invXform(capsulePose.getOrigin() + axis);
    btVector3 pointOnBox, normal;
    btScalar distance;
    Contact(a, b, radius, box->getHalfExtentsWithMargin(), pointOnBox, normal, distance);
    // Points and normals as the manifold orders the pair: the box is its second body.
    if (distance < manifold_->getContactBreakingThreshold()) {
        const btVector3 worldNormal = boxPose.getBasis() * normal;
        // A point that can do nothing is left out, while it is too far to count as touching and
        // the manifold holds none (one kept from before goes on as it would).
        const bool idle = distance > PhysicsWorld::kContactOffset && manifold_->getNumContacts() == 0 &&
                          CannotPush(capsuleWrap->getCollisionObject(), boxWrap->getCollisionObject(), worldNormal);
        if (!idle) result->addContactPoint(worldNormal, boxPose * pointOnBox, distance);
    }
    result->refreshContactPoints();
}

}  // namespace engine
