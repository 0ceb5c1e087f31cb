/*
 * Queues scene loads and unloads and carries them out in order when ProcessPending runs. A load
 * request points to a registered definition whose builder fills a new Scene; an unload destroys
 * the scene's objects and then the scene. Each request shares an AsyncOperation with its caller,
 * which Finish marks done. A persistent scene, kept apart from the loaded list, holds objects that
 * outlive Single loads.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(&engine, "DontDestroyOnLoad", -1)) {
    persistent_->isLoaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::DestroyAll() {
    pending_.clear();
    while (!loaded_.empty()) DoUnload(loaded_.back().get());
    while (persistent_->objectCount() > 0) {
        GameObject* go = persistent_->objectAt(0);
        // Destruction starts at the root, and the loop relies on each pass removing at least one
        // object.
        engine_.DestroyImmediate(go->transform.root()->gameObject);
    }
}

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    // Queued loads point into definitions_, and growth can move its elements, so register scenes
    // before queuing loads.
    definitions_.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const { return Find(name) != nullptr; }

// The first match wins, so a later definition with the same name is never reached by name.
const SceneManager::Definition* SceneManager::Find(const std::string& name) const {
    for (auto& d : definitions_)
        if (d.name == name) return &d;
    return nullptr;
}

const SceneManager::Definition* SceneManager::Find(int buildIndex) const {
    for (auto& d : definitions_)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(Request r) {
    r.op = std::make_shared<AsyncOperation>();
    auto op = r.op;
    pending_.push_back(std::move(r));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    const Definition* def = Find(name);
    if (!def) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    return Queue({true, def, mode, nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const Definition* def = Find(buildIndex);
    if (!def) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return Queue({true, def, mode, nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    // The persistent scene is marked loaded too, so it needs its own test. A scene still being
    // built is refused as well, since isLoaded is set only afterwards.
    if (!scene || !scene->isLoaded || scene == persistent_.get()) {
        Log::Error("Cannot unload a scene that is not loaded");
        return nullptr;
    }
    return Queue({false, nullptr, LoadSceneMode::Single, scene, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* s = GetSceneByBuildIndex(buildIndex);
    if (!s) {
        Log::Error("No loaded scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        Log::Error("No loaded scene is named " + name);
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->name == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : loaded_)
        if (s->buildIndex == buildIndex) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : loaded_)
        if (s.get() == scene) {
            active_ = scene;
            return true;
        }
    return false;
}

void SceneManager::ProcessPending() {
    // Requests made while these run (a scene's Awake asking for another load) wait a frame.
    size_t n = pending_.size();
    // With two requests queued, n is 2, and a third added by the first one's build stays for the
    // next call. The emptiness test covers a queue cleared along the way.
    for (size_t i = 0; i < n && !pending_.empty(); ++i) {
        Request r = std::move(pending_.front());
        pending_.pop_front();
        if (r.load) {
            DoLoad(r);
        } else {
            // An earlier request in this batch may have removed the target, so its address is only
            // compared, not followed; the operation finishes either way.
            bool stillLoaded = std::any_of(loaded_.begin(), loaded_.end(),
                                           [&](const auto& s) { return s.get() == r.target; });
            if (stillLoaded) DoUnload(r.target);
        }
        Finish(r.op);
    }
}

void SceneManager::Finish(const std::shared_ptr<AsyncOperation>& op) {
    if (!op) return;
    op->progress = 1;
    op->isDone = true;
    // Called last, so the callback sees isDone already true.
    if (op->completed) op->completed();
}

void SceneManager::DoLoad(const Request& r) {
    if (r.mode == LoadSceneMode::Single)
        while (!loaded_.empty()) DoUnload(loaded_.back().get());
    loaded_.push_back(std::make_unique<Scene>(&engine_, r.def->name, r.def->buildIndex));
    Scene* scene = loaded_.back().get();
    // A Single load has just cleared active_, so the new scene takes over; an Additive load leaves
    // an existing active scene in place.
    if (!active_) active_ = scene;
    Scene* previous = engine_.buildingScene_;
    engine_.buildingScene_ = scene;
    {
        Engine::ConstructionScope scope(engine_);
        r.def->build(*scene);
    }
    // Objects made by the new scene's Awake calls belong to it as well.
    engine_.buildingScene_ = previous;
    scene->isLoaded = true;
}

void SceneManager::DoUnload(Scene* scene) {
    // Cleared first, so code run by the destruction below cannot queue another unload of this
    // scene.
    scene->isLoaded = false;
    while (scene->objectCount() > 0) {
        GameObject* go = scene->objectAt(scene->objectCount() - 1);
        engine_.DestroyImmediate(go->transform.root()->gameObject);
    }
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it != loaded_.end()) loaded_.erase(it);
    // Only the address is compared, since the scene is already gone; the oldest remaining loaded
    // scene becomes active.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

}  // namespace engine
