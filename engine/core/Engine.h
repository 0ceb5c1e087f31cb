#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/sequence/SequenceRunner.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Engine;

// A part of the engine that joins the frame loop at fixed points: physics after FixedUpdate,
// input before Update, drawing at the end of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(Engine&) {}
    virtual void ProcessInput(Engine&) {}
    virtual void Render(Engine&) {}
};

// One engine instance owns the clocks, the random generator, the scenes and everything in them.
// One thread runs it; tests make a fresh one, seed it and step it frame by frame.
class Engine {
public:
    explicit Engine(uint32_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine being run on this thread (the latest one created and still alive).
    static Engine* Current();

    Time time;
    Random random;
    // For looks only (shakes, scattered coins, loading tips): drawing from it never moves the
    // rules' own sequence, so a change to how the game looks cannot change how a run plays.
    Random presentationRandom;
    // Set for runs nobody watches (headless): work whose only reader is the picture (the tumble
    // of the dead) may then be left out. Off, a headless run does all that a window does.
    bool skipUnseenWork = false;
    SequenceRunner sequences;
    TweenManager tweens;
    SceneManager scenes;

    // One frame of `realDt` wall-clock seconds.
    void Step(float realDt);

    // New objects go to the scene being built by a load, otherwise to the active scene, or to
    // the parent's scene when a parent is given.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);
    // A copy of a live object is built again from the template it came from.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Deferred to the end of the frame; with a delay, after that many seconds of scaled time.
    void Destroy(GameObject* go, float delaySeconds = 0);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    void DontDestroyOnLoad(GameObject* go);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // The engine's own instance of a system (physics world, input, audio...), created on first
    // use with `T(Engine&)` and destroyed after the scenes when the engine goes.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // While a construction scope is open, Awake and OnEnable of new objects wait until the
    // whole tree is built, as instantiating a template expects.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& e);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& engine_;
    };

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Number of components each per-frame list would call (for tests and benchmarks).
    int updateListSize() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    enum ListId { kFixedList = 0, kUpdateList = 1, kLateList = 2 };
    struct CallbackList {
        std::vector<Component*> items;
        std::vector<uint8_t> idle;  // beside items: whether each one sleeps (Component::SetIdle)
        int holes = 0;
        int passes = 0;
    };

    void OnComponentAdded(Component* c);
    void SetComponentEnabled(Component* c, bool on);
    void SetComponentIdle(Component* c, bool idle);
    void Activate(GameObject* go);
    void Deactivate(GameObject* go, bool stopSequences);
    void Wake(Component* c);
    void GoLive(Component* c);
    void GoDead(Component* c);
    void FlushAwake();
    void FlushStarts();
    void RunList(ListId id, void (Component::*method)());
    void ListAdd(ListId id, Component* c);
    void ListRemove(ListId id, Component* c);
    void CompactList(ListId id);
    void ProcessDestroyQueue();
    void DestroyTree(GameObject* go);
    void MoveToScene(GameObject* root, Scene* scene);
    Scene* SceneForNewObject(Transform* parent) const;

    CallbackList lists_[3];
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> pendingAwake_;
    int constructionDepth_ = 0;
    struct DelayedDestroy {
        Ref<GameObject> target;
        double due;
    };
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    // What FindSystem found, by a number each looked-up type is given on its first look-up.
    struct FoundSystem {
        size_t index = 0;
        void* system = nullptr;
    };
    mutable std::vector<FoundSystem> foundSystems_;
    static inline std::atomic<size_t> nextSystemSlot_{0};
    Scene* buildingScene_ = nullptr;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

template <class T>
T& Engine::System() {
    if (T* t = FindSystem<T>()) return *t;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    AddSystem(owned.get());
    ownedSystems_.push_back(std::move(owned));
    return ref;
}

template <class T>
T* Engine::FindSystem() const {
    // Systems are looked up many times a frame; the first one of the type found is remembered
    // with its place in the list. Systems are only ever added at the end and dropped from the
    // end, so a remembered place still inside the list still holds the same system.
    static const size_t slot = nextSystemSlot_++;
    if (slot < foundSystems_.size()) {
        const FoundSystem& f = foundSystems_[slot];
        if (f.system && f.index < ownedSystems_.size()) return static_cast<T*>(f.system);
    }
    for (size_t i = 0; i < ownedSystems_.size(); ++i)
        if (auto* t = dynamic_cast<T*>(ownedSystems_[i].get())) {
            if (slot >= foundSystems_.size()) foundSystems_.resize(slot + 1);
            foundSystems_[slot] = {i, t};
            return t;
        }
    return nullptr;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    scenes.ForEachScene([&](const Scene& s) {
        if (found) return;
        for (int i = 0; i < s.objectCount() && !found; ++i) {
            GameObject* go = s.objectAt(i);
            if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
            found = go->GetComponent<T>();
        }
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    scenes.ForEachScene([&](const Scene& s) {
        for (int i = 0; i < s.objectCount(); ++i) {
            GameObject* go = s.objectAt(i);
            if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
            go->GetComponents<T>(out);
        }
    });
    return out;
}

}  // namespace engine
