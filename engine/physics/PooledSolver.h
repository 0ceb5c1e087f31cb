#pragma once
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential impulse solver with room made in its working arrays before each solve, half
// again as much as needed whenever they must grow. Bullet sizes some of them to exactly the
// contacts at hand, so a crowd with one contact more than ever before reallocated them, step
// after step while it grew.
class PooledSolver : public btSequentialImpulseConstraintSolver {
public:
    // Room for this many bodies and contact points without growing.
    void Reserve(int bodies, int contacts);

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
};

}  // namespace engine
