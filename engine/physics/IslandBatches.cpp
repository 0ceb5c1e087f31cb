/*
 * Gathers a step's islands into batches by solver pass count, then solves each batch with one
 * call, its manifolds and constraints in sorted order. Setup comes first: it empties the batches
 * and sorts the constraints that processIsland searches. Solve follows the last island and uses
 * the info, solver and dispatcher pointers kept by Setup, which must still be valid then.
 * DropSeparatedPairs is separate and touches none of this state.
 */
#include "engine/physics/IslandBatches.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Bullet gives static and kinematic bodies a negative tag, so the other body then names the
// island: tags -1 and 7 give 7.
int IslandOf(const btTypedConstraint* c) {
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

int IdOf(const btCollisionObject* o) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    return p ? p->m_uniqueId : -1;
}

// Two numbers from -1 up, kept in order as one unsigned word.
uint64_t Pack(int a, int b) {
    // Adding one turns -1 into 0, so a missing id sorts before the real ones. Pack(-1, 4) holds 0
    // and 5, Pack(2, 0) holds 3 and 1; the high half decides first.
    return (static_cast<uint64_t>(static_cast<uint32_t>(a + 1)) << 32) | static_cast<uint32_t>(b + 1);
}

// Bodies in broadphase order, then the shapes' parts the first point joins (compound parts
// each have a manifold of their own). A manifold without points adds nothing to the solve.
IslandBatches::KeyedManifold ManifoldKey(btPersistentManifold* m) {
    const bool any = m->getNumContacts() > 0;
    const int part0 = any ? m->getContactPoint(0).m_index0 : -1;
    const int part1 = any ? m->getContactPoint(0).m_index1 : -1;
    return {Pack(IdOf(m->getBody0()), IdOf(m->getBody1())), Pack(part0, part1), m};
}

}  // namespace

void IslandBatches::Setup(btContactSolverInfo* info, btConstraintSolver* solver, btDispatcher* dispatcher,
                          btTypedConstraint** constraints, int count, int objects) {
    info_ = info;
    solver_ = solver;
    dispatcher_ = dispatcher;
    // Room for the whole world in each batch, half again when it grows: a crowd that has
    // closed in fills them without allocating.
    manifoldRoom_ = static_cast<size_t>(dispatcher->getNumManifolds());
    bodyRoom_ = static_cast<size_t>(objects);
    constraintRoom_ = static_cast<size_t>(count);
    Grow(constraints_, constraintRoom_);
    Grow(keyed_, manifoldRoom_);
    constraints_.assign(constraints, constraints + count);
    // processIsland runs a binary search over this order, so island tags must not change between
    // here and the last island.
    std::sort(constraints_.begin(), constraints_.end(),
              [](const btTypedConstraint* a, const btTypedConstraint* b) {
                  const int ia = IslandOf(a), ib = IslandOf(b);
                  return ia != ib ? ia < ib : a->getUserConstraintId() < b->getUserConstraintId();
              });
    // Batches outlive the step. Only their contents go, so the vectors keep their memory and a
    // pass count met once keeps its batch.
    for (Batch& b : batches_) {
        b.bodies.clear();
        b.manifolds.clear();
        b.constraints.clear();
        Room(b);
    }
}

template <class V>
void IslandBatches::Grow(V& v, size_t n) {
    // For n = 100, a capacity of 80 becomes at least 150, while a capacity of 100 is left alone.
    if (v.capacity() < n) v.reserve(n + n / 2);
}

void IslandBatches::Room(Batch& b) {
    Grow(b.bodies, bodyRoom_);
    Grow(b.manifolds, manifoldRoom_);
    Grow(b.constraints, constraintRoom_);
}

IslandBatches::Batch& IslandBatches::BatchFor(int passes) {
    for (Batch& b : batches_)
        if (b.passes == passes) return b;
    // This may move the batches in memory, so a reference from an earlier call must not be kept
    // across this one.
    batches_.push_back({});
    batches_.back().passes = passes;
    Room(batches_.back());
    return batches_.back();
}

void IslandBatches::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                  int numManifolds, int islandId) {
    auto first = std::lower_bound(constraints_.begin(), constraints_.end(), islandId,
                                  [](const btTypedConstraint* c, int id) { return IslandOf(c) < id; });
    auto last = first;
    int passes = 0;
    // The island's constraints lie side by side, and the largest override among them picks the
    // batch: -1, 20 and 12 give 20. Bullet's default is -1, so an island without overrides, or
    // without constraints, stays at 0.
    while (last != constraints_.end() && IslandOf(*last) == islandId) {
        passes = std::max(passes, (*last)->getOverrideNumSolverIterations());
        ++last;
    }
    Batch& b = BatchFor(passes);
    b.bodies.insert(b.bodies.end(), bodies, bodies + numBodies);
    b.manifolds.insert(b.manifolds.end(), manifolds, manifolds + numManifolds);
    b.constraints.insert(b.constraints.end(), first, last);
}

void IslandBatches::Solve() {
    // The same order of batches every step, whichever island came first.
    std::sort(batches_.begin(), batches_.end(),
              [](const Batch& a, const Batch& b) { return a.passes < b.passes; });
    for (Batch& b : batches_) {
        // A batch kept from an earlier step may have received nothing in this one.
        if (b.bodies.empty() && b.manifolds.empty() && b.constraints.empty()) continue;
        // Keys worked out once, not at each comparison; the sort sees the same comparisons, so
        // the order comes out the same, ties included.
        keyed_.clear();
        for (btPersistentManifold* m : b.manifolds) keyed_.push_back(ManifoldKey(m));
        std::sort(keyed_.begin(), keyed_.end(), [](const KeyedManifold& x, const KeyedManifold& y) {
            return x.bodies != y.bodies ? x.bodies < y.bodies : x.parts < y.parts;
        });
        // keyed_ has exactly one entry per manifold of the batch, so each slot is overwritten
        // once.
        for (size_t i = 0; i < keyed_.size(); ++i) b.manifolds[i] = keyed_[i].manifold;
        // Islands were appended in the order they arrived; sorting by id across the whole batch
        // removes that order.
        std::sort(b.constraints.begin(), b.constraints.end(),
                  [](const btTypedConstraint* x, const btTypedConstraint* y) {
                      return x->getUserConstraintId() < y->getUserConstraintId();
                  });
        solver_->solveGroup(b.bodies.data(), static_cast<int>(b.bodies.size()), b.manifolds.data(),
                            static_cast<int>(b.manifolds.size()), b.constraints.data(),
                            static_cast<int>(b.constraints.size()), *info_, nullptr, dispatcher_);
    }
}

void IslandBatches::DropSeparatedPairs(btBroadphaseInterface& broadphase, btDispatcher* dispatcher,
                                       std::vector<btBroadphasePair>& scratch) {
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    scratch.clear();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* a = static_cast<const btDbvtProxy*>(pairs[i].m_pProxy0);
        const auto* b = static_cast<const btDbvtProxy*>(pairs[i].m_pProxy1);
        // Compares the tree entries, which can be larger than the bodies' boxes, so a pair stays
        // until its entries part too.
        if (!Intersect(a->leaf->volume, b->leaf->volume)) scratch.push_back(pairs[i]);
    }
    // Removing a pair rearranges the cache's array, so the pairs are copied out during the scan
    // and removed only after it.
    for (const btBroadphasePair& p : scratch)
        cache->removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, dispatcher);
}

}  // namespace engine
