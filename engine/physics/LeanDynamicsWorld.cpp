#include "engine/physics/LeanDynamicsWorld.h"

namespace engine {

void LeanDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Velocities are integrated by the solver; only damping happens here.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject()) body->applyDamping(timeStep);
    }
}

void LeanDynamicsWorld::createPredictiveContacts(btScalar) { releasePredictiveContacts(); }

void LeanDynamicsWorld::calculateSimulationIslands() {
    IslandBatches::DropSeparatedPairs(*getBroadphase(), getDispatcher(), separated_);
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void LeanDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    islands_.Setup(&solverInfo, m_constraintSolver, getDispatcher(),
                   m_constraints.size() ? &m_constraints[0] : nullptr, m_constraints.size());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands_);
    islands_.Solve();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

}  // namespace engine
