#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/IslandBatches.h"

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
    // Islands are made of the pairs whose broadphase boxes overlap, and solved in an order of
    // their own (see IslandBatches), so an island's motion never depends on bodies elsewhere.
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    IslandBatches islands_;
    std::vector<btBroadphasePair> separated_;
};

}  // namespace engine
