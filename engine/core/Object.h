#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Base of everything a Ref can point at. The life token dies with the object, so handles to it
// read as empty instead of dangling.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)), id_(NextId()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    std::weak_ptr<char> LifeToken() const { return life_; }

protected:
    // Ends the life of every handle before the destructor runs, so a destructor that reads
    // other objects through handles sees this one gone.
    void ExpireHandles() { life_.reset(); }

private:
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
    std::shared_ptr<char> life_;
    uint64_t id_;
};

// A weak handle: reads as null once its target has been destroyed.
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
    std::weak_ptr<char> life_;
};

}  // namespace engine
