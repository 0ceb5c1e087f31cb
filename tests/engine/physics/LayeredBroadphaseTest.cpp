#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/LayeredBroadphase.h"

using engine::LayeredBroadphase;

namespace {

// Groups as the game uses them: movers meet movers and resting things; gems meet only the
// pickup sphere; the pickup sphere meets gems; a group that meets nothing at all.
constexpr int kMover = 1, kGem = 2, kPickup = 4, kLoner = 8;
int MaskOf(int group) {
    switch (group) {
        case kMover: return kMover;
        case kGem: return kPickup;
        case kPickup: return kGem | kMover;
        default: return 0;
    }
}

int IdOf(const btBroadphaseProxy* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p->m_clientObject)); }

struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

// One broadphase with its own pair cache; boxes are known by their index.
struct World {
    std::unique_ptr<btHashedOverlappingPairCache> cache = std::make_unique<btHashedOverlappingPairCache>();
    std::unique_ptr<btDbvtBroadphase> broadphase;
    LayerFilter filter;
    std::vector<btBroadphaseProxy*> proxies;

    explicit World(bool layered) {
        cache->setOverlapFilterCallback(&filter);
        if (layered) {
            auto b = std::make_unique<LayeredBroadphase>();
            b->SetApartGroups(kGem | kLoner);
            b->SetLookahead(8, 2);
            broadphase = std::move(b);
        } else {
            broadphase = std::make_unique<btDbvtBroadphase>(cache.get());
        }
        broadphase->m_prediction = 0.25f;
        if (layered) {
            // The layered one made its own cache; use it with the same filter.
            broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        }
    }
    ~World() {
        for (btBroadphaseProxy* p : proxies)
            if (p) broadphase->destroyProxy(p, nullptr);
    }
    void Add(int id, int group, const btVector3& lo, const btVector3& hi) {
        if (static_cast<int>(proxies.size()) <= id) proxies.resize(id + 1, nullptr);
        proxies[id] = broadphase->createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, reinterpret_cast<void*>(intptr_t(id)),
                                              group, MaskOf(group), nullptr);
    }
    void Remove(int id) {
        broadphase->destroyProxy(proxies[id], nullptr);
        proxies[id] = nullptr;
    }
    // The pairs whose own boxes overlap. Pairs whose boxes have parted are dropped a few at a time
    // in the order pairs were found, so when one goes differs between broadphases; the physics
    // skips them (no contact can come from boxes apart).
    std::set<std::pair<int, int>> Pairs() {
        std::set<std::pair<int, int>> out;
        btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
            const btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
            if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) continue;
            int a = IdOf(pairs[i].m_pProxy0);
            int b = IdOf(pairs[i].m_pProxy1);
            out.emplace(std::min(a, b), std::max(a, b));
        }
        return out;
    }
    // Queries go by the trees' loose boxes; what counts is the boxes found whose own box is hit.
    std::set<int> InBox(const btVector3& lo, const btVector3& hi) {
        struct Collect : btBroadphaseAabbCallback {
            btVector3 lo, hi;
            std::set<int> found;
            bool process(const btBroadphaseProxy* p) override {
                if (TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, lo, hi)) found.insert(IdOf(p));
                return true;
            }
        } collect;
        collect.lo = lo;
        collect.hi = hi;
        broadphase->aabbTest(lo, hi, collect);
        return collect.found;
    }
    std::set<int> OnRay(const btVector3& from, const btVector3& to) {
        struct Collect : btBroadphaseRayCallback {
            btVector3 from, to;
            std::set<int> found;
            bool process(const btBroadphaseProxy* p) override {
                btScalar param = 1;
                btVector3 normal;
                if (btRayAabb(from, to, p->m_aabbMin, p->m_aabbMax, param, normal)) found.insert(IdOf(p));
                return true;
            }
        } collect;
        collect.from = from;
        collect.to = to;
        btVector3 dir = (to - from).normalized();
        collect.m_rayDirectionInverse = btVector3(1 / dir.x(), 1 / dir.y(), 1 / dir.z());
        collect.m_signs[0] = collect.m_rayDirectionInverse[0] < 0;
        collect.m_signs[1] = collect.m_rayDirectionInverse[1] < 0;
        collect.m_signs[2] = collect.m_rayDirectionInverse[2] < 0;
        collect.m_lambda_max = dir.dot(to - from);
        broadphase->rayTest(from, to, collect);
        return collect.found;
    }
};

}  // namespace

// Gems and a group that meets nothing kept in a tree of their own, and entries that look eight
// steps ahead of what moves: over a few hundred steps of
// movers, gems pulled across the floor, gems picked up and dropped, the pairs, box queries and ray
// queries are those of Bullet's own broadphase at every step.
TEST(LayeredBroadphaseTest, FindsWhatBulletsOwnBroadphaseFinds) {
    World plain(false), layered(true);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-10, 10), step(-0.6f, 0.6f), size(0.2f, 1.5f);
    const int groups[] = {kMover, kMover, kGem, kGem, kGem, kPickup, kLoner};
    struct Box {
        int group;
        btVector3 lo, hi;
        bool alive = true;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 120; ++i) {
        int g = groups[i % 7];
        btVector3 c(at(rng), 0, at(rng));
        btVector3 h(size(rng), size(rng), size(rng));
        boxes.push_back({g, c - h, c + h});
        plain.Add(i, g, c - h, c + h);
        layered.Add(i, g, c - h, c + h);
    }
    int nextId = static_cast<int>(boxes.size());
    int pairsSeen = 0, gemPairsSeen = 0;
    for (int s = 0; s < 300; ++s) {
        SCOPED_TRACE(s);
        for (size_t i = 0; i < boxes.size(); ++i) {
            Box& b = boxes[i];
            if (!b.alive) continue;
            // Movers move every step, pickup spheres every other step or so (so they also rest in
            // Bullet's resting tree), gems now and then (pulled by the magnet), the rest rarely.
            bool moves = b.group == kMover || (b.group == kPickup && rng() % 2 == 0) ||
                         (b.group == kGem && rng() % 5 == 0) || rng() % 40 == 0;
            if (!moves) continue;
            // A jump clear across the arena now and then, or a step.
            btVector3 d = rng() % 50 == 0 ? btVector3(at(rng), 0, at(rng)) - (b.lo + b.hi) / 2
                                          : btVector3(step(rng), 0, step(rng));
            b.lo += d;
            b.hi += d;
            plain.broadphase->setAabb(plain.proxies[i], b.lo, b.hi, nullptr);
            layered.broadphase->setAabb(layered.proxies[i], b.lo, b.hi, nullptr);
        }
        if (s % 7 == 3) {
            // A gem is picked up and another falls from a dead enemy.
            for (size_t i = 0; i < boxes.size(); ++i) {
                if (boxes[i].alive && boxes[i].group == kGem && rng() % 3 == 0) {
                    boxes[i].alive = false;
                    plain.Remove(static_cast<int>(i));
                    layered.Remove(static_cast<int>(i));
                    break;
                }
            }
            btVector3 c(at(rng), 0, at(rng)), h(0.3f, 0.3f, 0.3f);
            boxes.push_back({kGem, c - h, c + h});
            plain.Add(nextId, kGem, c - h, c + h);
            layered.Add(nextId, kGem, c - h, c + h);
            ++nextId;
        }
        plain.broadphase->calculateOverlappingPairs(nullptr);
        layered.broadphase->calculateOverlappingPairs(nullptr);
        auto expected = plain.Pairs();
        ASSERT_EQ(layered.Pairs(), expected);
        pairsSeen += static_cast<int>(expected.size());
        for (auto [a, b] : expected) gemPairsSeen += boxes[a].group == kGem || boxes[b].group == kGem;
        btVector3 c(at(rng), 0, at(rng)), h(3, 1, 3);
        ASSERT_EQ(layered.InBox(c - h, c + h), plain.InBox(c - h, c + h));
        btVector3 from(at(rng), 0.2f, at(rng)), to(at(rng), 0.3f, at(rng));
        ASSERT_EQ(layered.OnRay(from, to), plain.OnRay(from, to));
    }
    // The run really had pairs of every kind to find.
    EXPECT_GT(pairsSeen, 1000);
    EXPECT_GT(gemPairsSeen, 100);
    EXPECT_GT(static_cast<LayeredBroadphase*>(layered.broadphase.get())->apartCount(), 30);
}
