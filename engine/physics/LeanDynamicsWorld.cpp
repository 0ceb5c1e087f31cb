#include "engine/physics/LeanDynamicsWorld.h"

namespace engine {

namespace {

bool Upright(const btCollisionObject* obj) {
    if (obj->isStaticOrKinematicObject()) return true;
    const btRigidBody* body = btRigidBody::upcast(obj);
    if (!body) return false;
    const btVector3& f = body->getAngularFactor();
    return f.x() == 0 && f.z() == 0;
}

}  // namespace

btScalar LeanDynamicsWorld::DampingFactor(btScalar damping, btScalar timeStep) {
    for (const Damping& d : damping_)
        if (d.damping == damping && d.timeStep == timeStep) return d.factor;
    const btScalar factor = btPow(btScalar(1) - damping, timeStep);
    if (damping_.size() < kDampingKept) damping_.push_back({damping, timeStep, factor});
    return factor;
}

void LeanDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Velocities are integrated by the solver; only damping happens here, as Bullet's
    // applyDamping does it (the engine sets no additional damping) but with each factor worked
    // out once: the bodies of a crowd share a handful of drags.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        btVector3 v = body->getLinearVelocity();
        v *= DampingFactor(body->getLinearDamping(), timeStep);
        body->setLinearVelocity(v);
        btVector3 w = body->getAngularVelocity();
        w *= DampingFactor(body->getAngularDamping(), timeStep);
        body->setAngularVelocity(w);
    }
}

void LeanDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive()) updateSingleAabb(body);
    }
}

void LeanDynamicsWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
}

void LeanDynamicsWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    // The solver takes a contact's friction direction as given once it is marked as set
    // (SOLVER_ENABLE_FRICTION_DIRECTION_CACHING); every other contact keeps Bullet's own.
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0 || !Upright(m->getBody0()) || !Upright(m->getBody1())) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            btManifoldPoint& p = m->getContactPoint(k);
            const btVector3& normal = p.m_normalWorldOnB;
            // Up × normal: level and across; the same way round from step to step, so the impulse
            // the solver starts from keeps its sense.
            btVector3 across(-normal.z(), 0, normal.x());
            btScalar len2 = across.length2();
            // Contacts from above or below (standing on the ground, on another's head) keep both
            // directions.
            if (len2 < btScalar(0.98)) {
                p.m_contactPointFlags &= ~BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
                continue;
            }
            p.m_lateralFrictionDir1 = across / btSqrt(len2);
            p.m_contactPointFlags |= BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
        }
    }
}

void LeanDynamicsWorld::calculateSimulationIslands() {
    IslandBatches::DropSeparatedPairs(*getBroadphase(), getDispatcher(), separated_);
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void LeanDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    islands_.Setup(&solverInfo, m_constraintSolver, getDispatcher(),
                   m_constraints.size() ? &m_constraints[0] : nullptr, m_constraints.size(),
                   getNumCollisionObjects());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands_);
    islands_.Solve();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

}  // namespace engine
