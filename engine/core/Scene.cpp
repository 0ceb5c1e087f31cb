/*
 * Stores a scene's objects in a flat owning array, where each object carries its own slot number
 * so removal needs no search.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform.parent()) roots.push_back(o.get());
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(go));
}

// go must be in this scene, since its index is used unchecked. Ownership passes to the caller.
std::unique_ptr<GameObject> Scene::Remove(GameObject* go) {
    // Swap removal keeps it constant time; scenes promise no order of their objects.
    size_t i = static_cast<size_t>(go->sceneIndex_);
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    // Removing slot 1 of 4 moves the object in slot 3 to slot 1 and renumbers it.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = static_cast<int>(i);
    }
    objects_.pop_back();
    owned->scene_ = nullptr;
    owned->sceneIndex_ = -1;
    return owned;
}

}  // namespace engine
