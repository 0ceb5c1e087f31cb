#pragma once
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's two-tree broadphase with a third tree for things that meet almost nothing, and tree
// entries that look further ahead of fast boxes.
//
// Bullet keeps what moves in one tree and what rests in another, and every box that moves is
// searched against both. In a busy run the resting tree fills with hundreds of gems lying on the
// floor, which meet only the character's pickup sphere, while dozens of skill shots move through
// them every step and search them for nothing. Proxies of the groups given to `SetApartGroups`
// live in a tree of their own, searched only by a moving box whose group and mask could pair with
// one of them; and a moving apart box searches the other trees as any box does. The pairs found
// are the ones the two trees find, so the rest of the physics never knows.
class LayeredBroadphase : public btDbvtBroadphase {
public:
    LayeredBroadphase() = default;
    ~LayeredBroadphase() override;

    // A box that leaves its tree entry gets a new one stretched ahead of it by Bullet's share of
    // its size (m_prediction), or by its last move `steps` times over (at most `cap` metres a
    // side) when that is more: a shot that crosses the crowd fast is put back in the tree every
    // few steps rather than every step. The entries only decide which pairs are looked at; the
    // pairs whose boxes touch are the same either way.
    void SetLookahead(btScalar steps, btScalar cap) {
        lookahead_ = steps;
        lookaheadCap_ = cap;
    }

    // Collision groups whose proxies go in the apart tree, from the next proxy made on.
    void SetApartGroups(int groups) { apartGroups_ = groups; }
    int apartCount() const { return apart_.m_leaves; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    // The stage an apart proxy carries: on none of Bullet's stage lists, in neither of its trees.
    static constexpr int kApartStage = STAGECOUNT + 1;

    bool IsApart(const btDbvtProxy* p) const { return p->stage == kApartStage; }
    // Whether a box of this group and mask could pair with anything in the apart tree.
    bool MeetsApart(const btBroadphaseProxy* p) const {
        return (p->m_collisionFilterMask & apartSeenGroups_) != 0 &&
               (p->m_collisionFilterGroup & apartMeet_) != 0;
    }
    btVector3 Lookahead(const btDbvtProxy* proxy, const btVector3& aabbMin) const;
    // Puts a moved box's entry right in `tree`; true when it got a new entry (new ground to search).
    bool Refit(btDbvt& tree, btDbvtProxy* proxy, btDbvtVolume& aabb, const btVector3& aabbMin) const;
    void SetApartAabb(btDbvtProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax);
    // Pairs for a leaf that moved into new ground, searched in each tree it could meet.
    void Collide(btDbvtProxy* proxy);

    btDbvt apart_;
    int apartGroups_ = 0;
    // Every group and every mask an apart proxy has had: which boxes could meet the apart tree
    // (they never shrink, so the tree may be searched for nothing but a pair is never missed).
    int apartSeenGroups_ = 0;
    int apartMeet_ = 0;
    int apartLeft_ = 0;  // incremental optimisation still owed to the apart tree
    btScalar lookahead_ = 0;
    btScalar lookaheadCap_ = 0;
};

}  // namespace engine
