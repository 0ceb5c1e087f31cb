/*
 * Makes room in Bullet's solver arrays ahead of each solve and gives groups with many contacts
 * more iterations. solveGroup adds up the contacts of all manifolds, chooses the caller's settings
 * or a copy with more passes, and hands over to the base solver. That calls
 * solveGroupCacheFriendlySetup, which sizes the arrays just before the base class fills them.
 */
#include "engine/physics/PooledSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine {

namespace {

// A cone-twist joint, the engine's only kind, solves at most six rows.
constexpr int kRowsPerJoint = 6;
// A contact has one normal row and up to two friction rows.
constexpr int kFrictionRowsPerContact = 2;

// Reserves capacity only, leaving size and contents alone. With capacity 100, a need of 101 gives
// 150, while a need of 400 gives exactly 400.
template <class Array>
void Room(Array& a, int n) {
    if (a.capacity() < n) a.reserve(std::max(n, a.capacity() + a.capacity() / 2));
}

}  // namespace

void PooledSolver::Reserve(int bodies, int contacts) {
    // One extra for the fixed body Bullet uses in place of static objects.
    Room(m_tmpSolverBodyPool, bodies + 1);
    Room(m_tmpSolverContactConstraintPool, contacts);
    Room(m_orderTmpConstraintPool, contacts);
    Room(m_tmpSolverContactFrictionConstraintPool, contacts * kFrictionRowsPerContact);
    Room(m_orderFrictionConstraintPool, contacts * kFrictionRowsPerContact);
}

btScalar PooledSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                  int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                  btDispatcher* dispatcher) {
    int contacts = 0;
    for (int i = 0; i < numManifolds; ++i) contacts += manifolds[i]->getNumContacts();
    // With the default limits this branch is taken for any ordinary group, so extra passes must be
    // switched on by setting both fields.
    if (contacts < crowdContacts || crowdPasses <= info.m_numIterations)
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                               constraints, numConstraints, info, debugDrawer,
                                                               dispatcher);
    // A copy, so the higher count ends with this group and the others keep the world's.
    btContactSolverInfo crowd = info;
    crowd.m_numIterations = crowdPasses;
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                           constraints, numConstraints, crowd, debugDrawer,
                                                           dispatcher);
}

btScalar PooledSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                    btPersistentManifold** manifolds, int numManifolds,
                                                    btTypedConstraint** constraints, int numConstraints,
                                                    const btContactSolverInfo& info,
                                                    btIDebugDraw* debugDrawer) {
    // An upper bound, since Bullet makes no rows for points further apart than the processing
    // threshold.
    int contacts = 0;
    for (int i = 0; i < numManifolds; ++i) contacts += manifolds[i]->getNumContacts();
    // Kinematic bodies touched by a contact join the bodies handed in.
    Reserve(numBodies + numManifolds, contacts);
    Room(m_tmpConstraintSizesPool, numConstraints);
    // Ten joints, for example, get room for 60 rows.
    Room(m_tmpSolverNonContactConstraintPool, numConstraints * kRowsPerJoint);
    Room(m_orderNonContactConstraintPool, numConstraints * kRowsPerJoint);
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

}  // namespace engine
