#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/IslandBatches.h"

namespace engine {

// Bullet's world without the work that only continuous collision and interpolating motion states
// need, neither of which the engine uses: Bullet integrates every body's pose three times a step
// (a prediction for motion states, one for swept tests, the real one) and this keeps the last.
//
// It also gives side-by-side contacts between upright bodies (rotation held on the two level
// axes, or not simulated at all) their one friction direction, level and across the normal: the
// only way such bodies can slide along each other. Bullet would otherwise aim the friction along
// the sliding velocity found anew each step, which in a crowd pressed together flips back and
// forth, and every flip starts the solver from last step's friction pointing the wrong way.
class LeanDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void performDiscreteCollisionDetection() override;
    // Only bodies move during a step. Colliders with objects of their own (static pieces,
    // triggers) are put back in the broadphase by the engine when their transform moves, so
    // the step leaves them out instead of refreshing hundreds of unchanged boxes.
    void updateAabbs() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    // Islands are made of the pairs whose broadphase boxes overlap, and solved in an order of
    // their own (see IslandBatches), so an island's motion never depends on bodies elsewhere.
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    // (1 - damping) to the power of the step, for the drags and steps seen so far.
    btScalar DampingFactor(btScalar damping, btScalar timeStep);
    struct Damping {
        btScalar damping, timeStep, factor;
    };
    static constexpr size_t kDampingKept = 16;
    std::vector<Damping> damping_;
    IslandBatches islands_;
    std::vector<btBroadphasePair> separated_;
};

}  // namespace engine
