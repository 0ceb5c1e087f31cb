#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Collider;
struct Collision;
class Engine;
class GameObject;
class Transform;

// Engine callbacks a component class may override. Registration records, per concrete class,
// which of them it overrides, so a frame never walks components that do nothing.
enum CallbackBits : uint32_t {
    kCbAwake = 1u << 0,
    kCbOnEnable = 1u << 1,
    kCbStart = 1u << 2,
    kCbFixedUpdate = 1u << 3,
    kCbUpdate = 1u << 4,
    kCbLateUpdate = 1u << 5,
    kCbOnDisable = 1u << 6,
    kCbOnDestroy = 1u << 7,
    kCbTriggerEnter = 1u << 8,
    kCbTriggerStay = 1u << 9,
    kCbTriggerExit = 1u << 10,
    kCbCollisionEnter = 1u << 11,
    kCbCollisionExit = 1u << 12,
};

// Base of every behaviour. Override the callbacks you need, publicly.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject = nullptr;
    Transform* transform() const { return transform_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Timed sequences run on this component: the first step runs at once; deactivating the
    // object or destroying it stops them.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();
    // Sequences started on this component and still running.
    int runningSequenceCount() const { return sequenceCount_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    uint32_t callbackMask() const { return mask_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // A component with nothing to do in its FixedUpdate, Update and LateUpdate for a while (a
    // pickup lying still, a spent effect) says so, and the frame passes it by without touching
    // it: hundreds of them cost a byte each. It keeps its place in each list, so once awake its
    // calls come in the same order as if it had been called all along. The setting outlives
    // being switched off and on.
    void SetIdle(bool idle);
    bool idle() const { return idle_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SequenceRunner;
    Transform* transform_ = nullptr;  // the object's, kept beside it: asked for all the time
    uint32_t mask_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and not yet OnDisable
    bool pendingStart_ = false;
    bool idle_ = false;
    int listIndex_[3] = {-1, -1, -1};
    int sequenceCount_ = 0;
};

namespace detail {
template <class T>
constexpr uint32_t CallbackMaskOf() {
    uint32_t m = 0;
    using C = Component;
    if constexpr (!std::is_same_v<decltype(&T::Awake), void (C::*)()>) m |= kCbAwake;
    if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (C::*)()>) m |= kCbOnEnable;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (C::*)()>) m |= kCbStart;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (C::*)()>) m |= kCbFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (C::*)()>) m |= kCbUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (C::*)()>) m |= kCbLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (C::*)()>) m |= kCbOnDisable;
    if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (C::*)()>) m |= kCbOnDestroy;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (C::*)(Collider*)>) m |= kCbTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (C::*)(Collider*)>) m |= kCbTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (C::*)(Collider*)>) m |= kCbTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (C::*)(const Collision&)>)
        m |= kCbCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), void (C::*)(const Collision&)>)
        m |= kCbCollisionExit;
    return m;
}
}  // namespace detail

}  // namespace engine
