#pragma once
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential impulse solver with room made in its working arrays before each solve, half
// again as much as needed whenever they must grow. Bullet sizes some of them to exactly the
// contacts at hand, so a crowd with one contact more than ever before reallocated them, step
// after step while it grew.
//
// A group of touching bodies with many contacts (a crowd of hundreds pressed together) gets more
// passes than the world's: the push of everyone behind reaches the middle only through the
// contacts in between, and a few passes hold a small crowd but let a large one's middle give way.
class PooledSolver : public btSequentialImpulseConstraintSolver {
public:
    // Groups with at least `contacts` contact points are solved with `passes` passes (when that
    // is more than the world's).
    int crowdContacts = 1 << 30;
    int crowdPasses = 0;

    // Room for this many bodies and contact points without growing.
    void Reserve(int bodies, int contacts);

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
};

}  // namespace engine
