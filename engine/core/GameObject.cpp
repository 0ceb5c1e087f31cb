/*
 * Holds the parts of a game object that need the engine: changes to its active state, parent or
 * components are recorded here, then handed to the engine, which runs the callbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine* engine, std::string n) : transform(this), name(std::move(n)), engine_(engine) {}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform.NotifyWatchers();
}

GameObject::~GameObject() {
    ExpireHandles();
    // Components go before the transform they read (and none is found while they go).
    while (!components_.empty()) {
        ForgetFound();
        components_.pop_back();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (active)
        engine_->Activate(this);
    else
        engine_->Deactivate(this, true);
}

void GameObject::AttachComponent(Component* c, uint32_t mask) {
    // The mask must be in place first, because the engine may run Awake and OnEnable before
    // OnComponentAdded returns.
    c->mask_ = mask;
    callbackUnion_ |= mask;
    engine_->OnComponentAdded(c);
}

void GameObject::OnParentChanged() {
    Transform* p = transform.parent();
    // The scene move comes first, so callbacks run by the activation change below already see the
    // new scene.
    if (p && p->gameObject->scene_ != scene_ && scene_) engine_->MoveToScene(this, p->gameObject->scene_);
    bool parentActive = !p || p->gameObject->activeInHierarchy_;
    if (activeInHierarchy_ && !parentActive)
        engine_->Deactivate(this, true);
    else if (!activeInHierarchy_ && parentActive && activeSelf_)
        engine_->Activate(this);
}

}  // namespace engine
