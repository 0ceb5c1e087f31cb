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

}  // namespace engine
