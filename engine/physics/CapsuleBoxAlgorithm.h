#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class btPersistentManifold;

namespace engine {

// Capsule (or sphere, a capsule of no length) against box without GJK: the exact closest points
// of the capsule's axis and the box, then the capsule's radius. Every enemy stands on the ground
// box, and Bullet's general convex test made those pairs a third of a crowded step; bombs, balls
// and coins bounce on it too, some six thousand instructions a pair a step with GJK.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // In the box's frame: the capsule's axis from `a` to `b`, its radius, the box's half size.
    // Gives the point on the box nearest the capsule, the normal from the box toward the capsule
    // and the signed distance between the surfaces (negative when they overlap).
    static void Contact(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& half,
                        btVector3& pointOnBox, btVector3& normal, btScalar& distance);

    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
            return new (mem) CapsuleBoxAlgorithm(ci, body0, body1, m_swapped);
        }
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;  // body0 is the box
};

}  // namespace engine
