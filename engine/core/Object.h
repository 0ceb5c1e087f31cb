#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

// Every object holds a slot in one table of generations; a handle to it keeps the slot and the
// generation the object had, and the object's end moves the generation on. Telling whether a
// handle still points at something reads four bytes from a small table that stays in cache,
// where a control block of its own per object (a shared pointer's) costs a cache miss a look,
// and the pilot, the joints, the tweens and the timed sequences look thousands of times a frame.
// Slot 0 never holds an object, so an empty handle is always expired. Objects are made and
// destroyed on the game's one thread.
struct Lives {
    std::vector<uint32_t> generation{1};
    std::vector<uint32_t> free;
};
inline Lives& TheLives() {
    // Never destroyed: objects held by statics may end after it would have been.
    static Lives* lives = new Lives;
    return *lives;
}
inline uint32_t kNoLives[1] = {1};
inline uint32_t* liveGenerations = kNoLives;  // TheLives().generation.data(), once there is one

inline uint32_t AcquireLife() {
    Lives& l = TheLives();
    uint32_t slot;
    if (!l.free.empty()) {
        slot = l.free.back();
        l.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(l.generation.size());
        l.generation.push_back(0);
    }
    liveGenerations = l.generation.data();
    return slot;
}

}  // namespace detail

// Whether an object is still there, without keeping it alive.
class LifeHandle {
public:
    LifeHandle() = default;
    bool expired() const { return detail::liveGenerations[slot_] != generation_; }
    void reset() { slot_ = generation_ = 0; }

private:
    friend class Object;
    LifeHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Base of everything a Ref can point at. Its life ends with the object, so handles to it read as
// empty instead of dangling.
class Object {
public:
    Object() : id_(NextId()), slot_(detail::AcquireLife()) {}
    virtual ~Object() {
        ExpireHandles();
        detail::TheLives().free.push_back(slot_);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    LifeHandle LifeToken() const {
        return expired_ ? LifeHandle() : LifeHandle(slot_, detail::liveGenerations[slot_]);
    }

protected:
    // Ends the life of every handle before the destructor runs, so a destructor that reads
    // other objects through handles sees this one gone.
    void ExpireHandles() {
        if (expired_) return;
        expired_ = true;
        ++detail::liveGenerations[slot_];
    }

private:
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
    uint64_t id_;
    uint32_t slot_;
    bool expired_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p)
            life_ = static_cast<const Object*>(p)->LifeToken();
        else
            life_.reset();
    }
    T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    LifeHandle life_;
};

}  // namespace engine
