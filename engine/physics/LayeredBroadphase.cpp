/*
 * Keeps the proxies of chosen groups in a third tree beside Bullet's two, with the pairs from all
 * three going into one pair cache. The group decides the tree when a proxy is created; from then
 * on its stage marks it, so later calls ask the stage and not the group setting. Apart proxies
 * bypass the base class's create, destroy and setAabb, and the work is done for them here. Ray and
 * box queries run the base search first, then pass the third tree's leaves to the same callback.
 */
#include "engine/physics/LayeredBroadphase.h"

#include <new>

namespace engine {

namespace {

// Adds the pair of two leaves' proxies, as Bullet's own tree collider does.
struct PairCollider : btDbvt::ICollide {
    btDbvtBroadphase* broadphase;
    btDbvtProxy* proxy = nullptr;
    explicit PairCollider(btDbvtBroadphase* b) : broadphase(b) {}
    void Process(const btDbvtNode* na, const btDbvtNode* nb) override {
        // A search can come upon the proxy's own leaf, since that leaf may already be in the tree
        // searched; a proxy must not pair with itself.
        if (na == nb) return;
        broadphase->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(na->data),
                                                    static_cast<btDbvtProxy*>(nb->data));
        ++broadphase->m_newpairs;
    }
    // Box searches (collideTV) report single leaves and land here, so `proxy` must be set before
    // one starts. Leaf-against-tree searches call the two-leaf form and don't need it.
    void Process(const btDbvtNode* n) override { Process(n, proxy->leaf); }
};

struct LeafToAabbCallback : btDbvt::ICollide {
    btBroadphaseAabbCallback& callback;
    explicit LeafToAabbCallback(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
};

struct LeafToRayCallback : btDbvt::ICollide {
    btBroadphaseRayCallback& callback;
    explicit LeafToRayCallback(btBroadphaseRayCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
};

// Bullet's stage lists: doubly linked through the proxies' links.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

// links[0] is the previous item and links[1] the next. Without a previous one the item is the
// head, so the root moves on. The item's own links stay as they were until ListAppend sets them
// again.
void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

}  // namespace

LayeredBroadphase::~LayeredBroadphase() = default;

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int group, int mask,
                                                  btDispatcher* dispatcher) {
    // One shared bit is enough: with apart groups 6, a proxy of group 4 goes apart and one of
    // group 1 does not.
    if (!(group & apartGroups_)) {
        auto* proxy = static_cast<btDbvtProxy*>(
            btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
        // A coarse test over the combined groups and masks of the apart proxies. If those are
        // group 8 and mask 1, a box of group 1 and mask 9 passes, while group 2 with mask 9 is
        // skipped.
        if (MeetsApart(proxy)) {
            PairCollider collider(this);
            collider.proxy = proxy;
            apart_.collideTV(apart_.m_root, proxy->leaf->volume, collider);
        }
        return proxy;
    }
    // Placement new on Bullet's aligned memory, which is why destroyProxy releases it with
    // btAlignedFree and not delete.
    auto* proxy =
        new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    proxy->stage = kApartStage;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = apart_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    apartSeenGroups_ |= group;
    apartMeet_ |= mask;
    // A new leaf restarts the count, so the tree is owed a full round of rebalancing.
    apartLeft_ = apart_.m_leaves;
    PairCollider collider(this);
    collider.proxy = proxy;
    const btDbvtVolume& box = proxy->leaf->volume;
    m_sets[0].collideTV(m_sets[0].m_root, box, collider);
    m_sets[1].collideTV(m_sets[1].m_root, box, collider);
    if (MeetsApart(proxy)) apart_.collideTV(apart_.m_root, box, collider);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!IsApart(proxy)) {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    apart_.remove(proxy->leaf);
    apartLeft_ = apart_.m_leaves;
    // The pairs go while the proxy still exists, because the cache finds them through it; its
    // memory is freed only afterwards.
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

// The same rules as Bullet's own: a box still inside its tree entry stays put; one that leaves it
// gets a new entry stretched ahead of its motion (see Lookahead), or sized to fit when it jumped
// clear.
void LayeredBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher*) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    // Has to be settled before the stage lists are touched: kApartStage lies past the last entry
    // of m_stageRoots.
    if (IsApart(proxy)) {
        SetApartAabb(proxy, aabbMin, aabbMax);
        return;
    }
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = false;
    if (proxy->stage == STAGECOUNT) {
        // From the resting tree to the moving one.
        m_sets[1].remove(proxy->leaf);
        proxy->leaf = m_sets[0].insert(aabb, proxy);
        moved = true;
    } else {
        ++m_updates_call;
        moved = Refit(m_sets[0], proxy, aabb, aabbMin);
        if (moved) ++m_updates_done;
    }
    // Order matters from here on. Unlinking needs the old stage, and Refit above needed the old
    // m_aabbMin to measure the motion, so both are replaced only now.
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (moved) Collide(proxy);
}

// How far a box that leaves its tree entry is stretched ahead of it: Bullet's share of its size, or
// its last motion the given number of times over when that is more.
btVector3 LayeredBroadphase::Lookahead(const btDbvtProxy* proxy, const btVector3& aabbMin) const {
    const btVector3 delta = aabbMin - proxy->m_aabbMin;
    // Worked per axis. Take a box 2 wide, m_prediction 0.5, lookahead_ 4 and lookaheadCap_ 3:
    // Bullet's share is 0.5. A move of -0.5 gives 2, signed to -2; a move of 1 gives 4, capped to
    // 3; no move leaves 0.5 on the positive side.
    btVector3 v = ((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction;
    for (int i = 0; i < 3; ++i) {
        v[i] = btMax(v[i], btMin(btFabs(delta[i]) * lookahead_, lookaheadCap_));
        if (delta[i] < 0) v[i] = -v[i];
    }
    return v;
}

bool LayeredBroadphase::Refit(btDbvt& tree, btDbvtProxy* proxy, btDbvtVolume& aabb,
                              const btVector3& aabbMin) const {
    // Bullet returns false here when the entry still contains the box. Otherwise it widens `aabb`
    // itself by the margin and the lookahead, so callers must store the exact corners they were
    // given and not read them back from `aabb`.
    if (Intersect(proxy->leaf->volume, aabb))
        return tree.update(proxy->leaf, aabb, Lookahead(proxy, aabbMin), gDbvtMargin);
    tree.update(proxy->leaf, aabb);
    return true;
}

void LayeredBroadphase::SetApartAabb(btDbvtProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax) {
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const bool moved = Refit(apart_, proxy, aabb, aabbMin);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (moved) Collide(proxy);
}

void LayeredBroadphase::Collide(btDbvtProxy* proxy) {
    // Has Bullet weed out pairs whose entries no longer overlap, since the leaf has left its old
    // ground.
    m_needcleanup = true;
    PairCollider collider(this);
    m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, collider);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, collider);
    if (MeetsApart(proxy)) apart_.collideTTpersistentStack(apart_.m_root, proxy->leaf, collider);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (apartLeft_ > 0) {
        // Entries made one by one build a lopsided tree; rebalance a little each step, as Bullet
        // does for its resting tree.
        const int count = 1 + (apart_.m_leaves * m_fupdates) / 100;
        apart_.optimizeIncremental(count);
        apartLeft_ = apartLeft_ > count ? apartLeft_ - count : 0;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    LeafToRayCallback leaves(rayCallback);
    // The base search has returned, so its stack can be used again. Leaves are matched by their
    // tree entry, so the callback may receive a proxy whose exact box the ray misses.
    apart_.rayTestInternal(apart_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                           rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax,
                           m_rayTestStacks[0], leaves);
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    LeafToAabbCallback leaves(callback);
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    apart_.collideTV(apart_.m_root, bounds, leaves);
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (apart_.empty()) return;
    // For empty trees Bullet reports a zero box at the origin. Merging that would stretch an apart
    // tree spanning 5 to 6 on an axis to 0 to 6, so the result is replaced instead.
    if (m_sets[0].empty() && m_sets[1].empty()) {
        aabbMin = apart_.m_root->volume.Mins();
        aabbMax = apart_.m_root->volume.Maxs();
        return;
    }
    aabbMin.setMin(apart_.m_root->volume.Mins());
    aabbMax.setMax(apart_.m_root->volume.Maxs());
}

void LayeredBroadphase::resetPool(btDispatcher* dispatcher) {
    // The base class restarts m_gid once its own two trees are empty. Apart proxies take their ids
    // from the same counter, so a restart while some remain would hand out ids already in use.
    if (apart_.m_leaves == 0) btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace engine
