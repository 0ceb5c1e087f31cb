#pragma once
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

// Solves the simulation islands of a step so that an island's result depends on nothing but the
// island itself. Bullet sorts manifolds and joints with an unstable sort over the whole world and
// groups neighbouring islands into solver batches, whose iteration count is that of the most
// demanding island in them: a body far away (a fallen enemy lying on the ground) then changes
// the order and the number of passes the crowd gets. Here islands are grouped by the passes they
// need, and each group's contacts and joints are solved in an order of their own (the bodies'
// broadphase ids, which only grow, so bodies keep their relative order whatever else exists).
class IslandBatches : public btSimulationIslandManager::IslandCallback {
public:
    // Before the islands are built: the joints of the world, to be handed to their islands, and
    // how many collision objects it has.
    void Setup(btContactSolverInfo* info, btConstraintSolver* solver, btDispatcher* dispatcher,
               btTypedConstraint** constraints, int count, int objects);
    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds, int islandId) override;
    // Solves what was gathered.
    void Solve();

    // Bullet keeps a pair for a while after the broadphase boxes of its bodies part, and how long
    // depends on how many pairs there are; pairs join islands, so stale ones are dropped first.
    static void DropSeparatedPairs(btBroadphaseInterface& broadphase, btDispatcher* dispatcher,
                                   std::vector<btBroadphasePair>& scratch);

    struct KeyedManifold {
        uint64_t bodies;
        uint64_t parts;
        btPersistentManifold* manifold;
    };

private:
    struct Batch {
        int passes = 0;
        std::vector<btCollisionObject*> bodies;
        std::vector<btPersistentManifold*> manifolds;
        std::vector<btTypedConstraint*> constraints;
    };
    Batch& BatchFor(int passes);
    void Room(Batch& b);
    template <class V>
    static void Grow(V& v, size_t n);

    btContactSolverInfo* info_ = nullptr;
    btConstraintSolver* solver_ = nullptr;
    btDispatcher* dispatcher_ = nullptr;
    std::vector<btTypedConstraint*> constraints_;  // by island, then by id
    std::vector<Batch> batches_;
    std::vector<KeyedManifold> keyed_;
    size_t manifoldRoom_ = 0, bodyRoom_ = 0, constraintRoom_ = 0;
};

}  // namespace engine
