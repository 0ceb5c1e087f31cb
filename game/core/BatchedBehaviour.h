#pragma once
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MonoBatchService;

// A component whose per-frame and per-physics-step work is called by the one MonoBatchService
// instead of its own engine callbacks. Only the operations a class declares itself are called.
class BatchedBehaviour : public engine::Component {
public:
    struct TypeMethods {
        bool HasFrame = false;
        bool HasPhysicsStep = false;
    };

    engine::Ref<MonoBatchService> m_manager;

    virtual void BatchedFrame() {}
    virtual void BatchedPhysicsStep() {}

    // Registers with the service on its first active frame; leaves it only when destroyed, so
    // pooled enemies that are switched off keep their slots and their calls.
    void Start() override;
    void OnDestroy() override;
    ~BatchedBehaviour() override;

    // The concrete class and what it declares itself, recorded when the component is created.
    std::type_index concreteClass = typeid(BatchedBehaviour);
    TypeMethods declaredMethods;
};

// True exactly when class T itself declares the operation (its own override, not one inherited).
template <class T>
constexpr BatchedBehaviour::TypeMethods DeclaredBatchedMethods() {
    return {std::is_same_v<decltype(&T::BatchedFrame), void (T::*)()>,
            std::is_same_v<decltype(&T::BatchedPhysicsStep), void (T::*)()>};
}

// Found by the engine's AddComponent for every batched class.
template <class T>
    requires std::is_base_of_v<BatchedBehaviour, T>
void OnComponentCreated(T* c) {
    c->concreteClass = typeid(T);
    c->declaredMethods = DeclaredBatchedMethods<T>();
}

}  // namespace game
