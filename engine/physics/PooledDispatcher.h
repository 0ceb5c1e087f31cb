#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <cstddef>
#include <vector>

class btCollisionConfiguration;

namespace engine {

// Bullet's dispatcher with its contact manifolds and collision algorithms kept in pools that grow
// a block at a time and keep what they have. Bullet's own pools have a fixed size chosen up front;
// past it every new pair goes to the heap, so a crowd of a few thousand allocated in every step.
// Here memory is only taken when a crowd is larger than any before it, or up front by Reserve.
class PooledDispatcher : public btCollisionDispatcher {
public:
    explicit PooledDispatcher(btCollisionConfiguration* config);
    ~PooledDispatcher() override;
    PooledDispatcher(const PooledDispatcher&) = delete;
    PooledDispatcher& operator=(const PooledDispatcher&) = delete;

    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    void* allocateCollisionAlgorithm(int size) override;
    void freeCollisionAlgorithm(void* ptr) override;

    // Room for this many manifolds and collision algorithms at once without taking more memory.
    void Reserve(int manifolds, int algorithms);

private:
    // Fixed-size slots in blocks, free slots chained through their first bytes.
    class Pool {
    public:
        explicit Pool(size_t slotSize) : slotSize_((slotSize + 15) / 16 * 16) {}
        ~Pool();
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        size_t slotSize() const { return slotSize_; }
        int capacity() const { return capacity_; }
        void* Take();
        void Give(void* p);
        void Reserve(int slots);
        bool Owns(const void* p) const;

    private:
        void Grow(int slots);
        size_t slotSize_;
        int capacity_ = 0;
        void* free_ = nullptr;
        struct Block {
            std::byte* begin;
            int slots;
        };
        std::vector<Block> blocks_;
    };

    Pool manifolds_;
    Pool algorithms_;
};

}  // namespace engine
