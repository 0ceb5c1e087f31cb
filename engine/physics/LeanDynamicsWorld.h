#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's world without the work that only continuous collision and interpolating motion states
// need, neither of which the engine uses: Bullet integrates every body's pose three times a step
// (a prediction for motion states, one for swept tests, the real one) and this keeps the last.
class LeanDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace engine
