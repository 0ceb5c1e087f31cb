/*
 * Serves Bullet's contact manifolds and collision algorithms from two block pools. Take pops a
 * slot off a free list and Give pushes it back, so the slot freed last is reused first, and blocks
 * go back to the heap only with the pool. Manifolds are built and destroyed in their slots by
 * hand, and each carries its index in m_manifoldsPtr so that release needs no search. Algorithm
 * slots are handed out raw, and on free the address decides which allocator gets them back.
 */
#include "engine/physics/PooledDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <new>

namespace engine {

namespace {
constexpr int kBlockSlots = 1024;
// Slot sizes are multiples of 16 too, so every slot in a block is as aligned as its first.
constexpr std::align_val_t kAlign{16};
}  // namespace

PooledDispatcher::Pool::~Pool() {
    for (const Block& b : blocks_) ::operator delete(b.begin, kAlign);
}

// The chain starts from the current free_, so slots still free stay reachable behind the new ones.
void PooledDispatcher::Pool::Grow(int slots) {
    auto* block = static_cast<std::byte*>(::operator new(slotSize_* static_cast<size_t>(slots), kAlign));
    blocks_.push_back({block, slots});
    // Chained back to front, so slots are handed out in address order.
    for (int i = slots - 1; i >= 0; --i) {
        void* slot = block + slotSize_ * static_cast<size_t>(i);
        *static_cast<void**>(slot) = free_;
        free_ = slot;
    }
    capacity_ += slots;
}

void* PooledDispatcher::Pool::Take() {
    // Adds half the capacity, but at least 1024 slots: 1024 more at 1024, 2048 more at 4096.
    if (!free_) Grow(std::max(kBlockSlots, capacity_ / 2));
    void* p = free_;
    free_ = *static_cast<void**>(p);
    return p;
}

// The link overwrites the slot's first bytes, so its object must already be destroyed.
void PooledDispatcher::Pool::Give(void* p) {
    *static_cast<void**>(p) = free_;
    free_ = p;
}

bool PooledDispatcher::Pool::Owns(const void* p) const {
    auto* b = static_cast<const std::byte*>(p);
    for (const Block& block : blocks_)
        if (b >= block.begin && b < block.begin + slotSize_ * static_cast<size_t>(block.slots)) return true;
    return false;
}

void PooledDispatcher::Pool::Reserve(int slots) {
    // Counts slots in use as well as free ones: asking for 1500 with 1024 present adds 476.
    if (slots > capacity_) Grow(slots - capacity_);
}

PooledDispatcher::PooledDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config),
      manifolds_(sizeof(btPersistentManifold)),
      algorithms_(static_cast<size_t>(config->getCollisionAlgorithmPool()->getElementSize())) {}

PooledDispatcher::~PooledDispatcher() = default;

btPersistentManifold* PooledDispatcher::getNewManifold(const btCollisionObject* b0,
                                                       const btCollisionObject* b1) {
    // As Bullet's own: the smaller of the two shapes' breaking thresholds.
    btScalar breaking =
        (m_dispatcherFlags & CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD)
            ? btMin(b0->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                    b1->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold))
            : gContactBreakingThreshold;
    btScalar processing = btMin(b0->getContactProcessingThreshold(), b1->getContactProcessingThreshold());
    auto* m = new (manifolds_.Take()) btPersistentManifold(b0, b1, 0, breaking, processing);
    m->m_index1a = m_manifoldsPtr.size();
    m_manifoldsPtr.push_back(m);
    return m;
}

// The last manifold moves into the gap and takes over its index: releasing 2 of 0 to 4 puts number
// 4 at 2. When the released one is last, it swaps with itself.
void PooledDispatcher::releaseManifold(btPersistentManifold* manifold) {
    clearManifold(manifold);
    int at = manifold->m_index1a;
    m_manifoldsPtr.swap(at, m_manifoldsPtr.size() - 1);
    m_manifoldsPtr[at]->m_index1a = at;
    m_manifoldsPtr.pop_back();
    manifold->~btPersistentManifold();
    manifolds_.Give(manifold);
}

void* PooledDispatcher::allocateCollisionAlgorithm(int size) {
    // Every algorithm Bullet and the engine register fits the slot; anything larger is a stranger.
    if (static_cast<size_t>(size) > algorithms_.slotSize())
        return btCollisionDispatcher::allocateCollisionAlgorithm(size);
    return algorithms_.Take();
}

void PooledDispatcher::freeCollisionAlgorithm(void* ptr) {
    // The base class frees what came from Bullet's pool or the heap; the rest is ours.
    if (!ptr) return;
    // Bullet passes no size here, so only the address can tell.
    if (algorithms_.Owns(ptr))
        algorithms_.Give(ptr);
    else
        btCollisionDispatcher::freeCollisionAlgorithm(ptr);
}

void PooledDispatcher::Reserve(int manifolds, int algorithms) {
    manifolds_.Reserve(manifolds);
    algorithms_.Reserve(algorithms);
    if (m_manifoldsPtr.capacity() < manifolds) m_manifoldsPtr.reserve(manifolds);
}

}  // namespace engine
