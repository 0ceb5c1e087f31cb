#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Scene;
struct Template;

namespace detail {
// One address per type, the same in every translation unit: the key GetComponent remembers.
template <class T>
inline constexpr char kTypeKey = 0;
}  // namespace detail

class GameObject : public Object {
    // Whether it is active, where it is and on which layer are what most per-object checks read
    // (the physics each step, the autopilot each frame): side by side, before the transform's
    // hot fields.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    int layer_ = 0;

public:
    GameObject(Engine* engine, std::string name);
    ~GameObject() override;

    // 0 to 31. A change is told to whatever watches the transform (the physics, for the colliders
    // with objects of their own).
    int layer() const { return layer_; }
    void SetLayer(int layer);
    Transform transform;
    std::string name;

    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Destroy has been called; the object goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // The template this object was built from, so a live copy can be built again.
    const Template* sourceTemplate = nullptr;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // The first component that is a T, or null. The last few answers are remembered: the physics
    // asks the same objects for the same components every step (a skill's trigger asks whatever
    // it touches for an enemy's body), and a search through dynamic casts costs more than the
    // step's own work there.
    template <class T>
    T* GetComponent() const {
        const void* key = &detail::kTypeKey<T>;
        for (const Found& f : found_)
            if (f.type == key) return static_cast<T*>(f.component);
        T* t = nullptr;
        for (auto& c : components_)
            if ((t = dynamic_cast<T*>(c.get()))) break;
        Remember(key, t);
        return t;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform.children())
            if (T* t = c->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* c : transform.children()) c->gameObject->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (T* c = t->gameObject->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Every callback any of its components overrides (components only come, until the object goes).
    uint32_t callbackUnion() const { return callbackUnion_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    void OnParentChanged();
    void AttachComponent(Component* c, uint32_t mask);
    // Answers hold until a component comes or goes.
    void Remember(const void* type, void* component) const {
        found_[nextFound_] = {type, component};
        nextFound_ = (nextFound_ + 1) % kFound;
    }
    void ForgetFound() const {
        for (Found& f : found_) f = {};
    }

    Engine* engine_;
    Scene* scene_ = nullptr;
    int sceneIndex_ = -1;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t callbackUnion_ = 0;
    struct Found {
        const void* type = nullptr;
        void* component = nullptr;
    };
    static constexpr int kFound = 4;
    mutable Found found_[kFound];
    mutable uint8_t nextFound_ = 0;
};

// Called with the concrete type of every new component before its Awake; a game namespace can add
// an overload found by argument-dependent lookup to record facts about its own classes.
inline void OnComponentCreated(Component*) {}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    c->gameObject = this;
    c->transform_ = &transform;
    components_.push_back(std::move(owned));
    ForgetFound();
    OnComponentCreated(c);
    AttachComponent(c, detail::CallbackMaskOf<T>());
    return c;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}

}  // namespace engine
