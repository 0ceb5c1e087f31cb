/*
 * Answers queries in two stages: the broadphase narrows the world to candidates by their boxes,
 * then an exact test against the shapes decides. OverlapSphere and Raycast both call
 * SyncTransforms and then RefreshAabbs first, because a stale box could hide a collider from the
 * first stage. Both filter by layer and trigger, and turn Bullet's objects back into the engine's
 * colliders.
 */
#include <algorithm>

#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/LeanDynamicsWorld.h"
#include "engine/physics/PhysicsWorldParts.h"

// PhysicsWorld's queries: overlap spheres, rays and closest points, all through the broadphase.
namespace engine {

using bt::FromBt;
using bt::ToBt;
using namespace physics_parts;

// The flag makes the refresh happen at most once for a run of queries, and not at all when nobody
// asks.
void PhysicsWorld::RefreshAabbs() {
    if (!aabbsStale_) return;
    // The broadphase boxes date from before the step's motion.
    world_->updateAabbs();
    aabbsStale_ = false;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, includeTriggers);
    return out;
}

// Replaces the contents of results and returns their number. The candidates go through
// queryScratch_, which all calls share, so one call must finish before another starts.
int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                uint32_t layerMask, bool includeTriggers) {
    results.clear();
    SyncTransforms();
    RefreshAabbs();
    struct Collect : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } collect;
    queryScratch_.clear();
    collect.out = &queryScratch_;
    btVector3 r(radius, radius, radius);
    broadphase_->aabbTest(ToBt(center) - r, ToBt(center) + r, collect);
    float r2 = radius * radius;
    auto consider = [&](Collider* c) {
        // Layer 3 tests bit 8 of the mask; the & 31 keeps the shift within 32 bits.
        if (!(layerMask & (1u << (c->gameObject->layer() & 31)))) return;
        if (c->isTrigger_ && !includeTriggers) return;
        Vec3 d = c->ClosestPoint(center) - center;
        // The box reaches further than the sphere at its corners. With radius 2, a nearest point
        // offset by (1.5, 1.5, 0) lies inside the box, but 4.5 is more than 4 and the collider is
        // left out.
        if (glm::dot(d, d) <= r2) results.push_back(c);
    };
    for (const btCollisionObject* obj : queryScratch_) {
        if (obj->getUserIndex() == kKindLoose)
            consider(static_cast<Collider*>(obj->getUserPointer()));
        else if (obj->getUserIndex() == kKindBody)
            for (Collider* c : static_cast<Rigidbody*>(obj->getUserPointer())->solids_) consider(c);
    }
    // Gives an order that does not depend on the broadphase, and puts duplicates side by side for
    // std::unique.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return static_cast<int>(results.size());
}

// The direction may have any length but near zero. On false, hit is left untouched.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool includeTriggers) {
    float len = glm::length(direction);
    if (len < 1e-8f || maxDistance <= 0) return false;
    SyncTransforms();
    RefreshAabbs();
    struct Nearest : btCollisionWorld::RayResultCallback {
        uint32_t mask = 0;
        bool triggers = true;
        int child = -1;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            int flags = o->getUserIndex2();
            if (flags & kFlagNoShape) return false;
            if ((flags & kFlagTrigger) && !triggers) return false;
            return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Lowering the closest fraction makes Bullet pass over anything farther along the ray,
            // so the last result stored is the nearest.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // For a compound shape Bullet puts the child's index in m_triangleIndex. Without shape
            // info, -1 makes ResolveCollider take the body's first solid.
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return r.m_hitFraction;
        }
    } nearest;
    nearest.mask = layerMask;
    nearest.triggers = includeTriggers;
    Vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    world_->rayTest(from, to, nearest);
    if (!nearest.hasHit()) return false;
    Collider* c = ResolveCollider(nearest.m_collisionObject, nearest.child);
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->body_;
    // The fraction is of the whole ray: 0.25 of a 40 unit ray is a distance of 10.
    hit.distance = nearest.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(nearest.normal));
    return true;
}

Vec3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vec3& point) const {
    return collider.ClosestPoint(point);
}

}  // namespace engine
