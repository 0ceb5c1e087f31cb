/*
 * Runs the frame loop and carries components and objects from creation to destruction. Step sets
 * the order: pending scene work, starts, fixed steps, input, updates, late updates, rendering,
 * then queued destruction. A component is woken, goes live in the callback lists and counts as
 * started before RunList calls it; GoDead takes it out again. These steps share flags kept on the
 * component and the three lists. Callbacks may add, disable or destroy things midway, so the loops
 * go by index, read handles that can turn null, and leave list compaction for later.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
thread_local Engine* g_current = nullptr;
}

// Both generators repeat from the one seed but start from different values, so their sequences
// differ. The sequences and tweens take the clock by name here, which works because time is
// declared before them and so is constructed first.
Engine::Engine(uint32_t seed) : random(seed), presentationRandom(seed ^ 0x9e3779b9u), sequences(time), tweens(time), scenes(*this) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Scenes go first so OnDisable/OnDestroy still find the engine in one piece.
    scenes.DestroyAll();
    sequences.StopAll();
    tweens.KillAll(false);
    // The plain pointers are dropped before their owners. Owned systems then go newest first: a
    // system that asked for another in its constructor was stored after it, so it is destroyed
    // before the one it relies on.
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

// ---- frame loop ------------------------------------------------------------------------------

void Engine::Step(float realDt) {
    if (realDt < 0) realDt = 0;
    g_current = this;
    ++time.frameCount;
    time.unscaledDeltaTime = realDt;
    time.unscaledTime += realDt;
    float capped = std::min(realDt, time.maximumDeltaTime);
    // The cap keeps a long stall from turning into a burst of fixed steps, and a negative time
    // scale counts as zero. With a maximum of 0.1 and a scale of 0.5, a 2 second frame gives 0.05
    // here, while unscaledTime still gains the full 2.
    float scaled = capped * std::max(0.0f, time.timeScale);

    // 1. Scene loads and unloads asked for last frame.
    scenes.ProcessPending();
    FlushAwake();
    // 2. Start.
    FlushStarts();

    // 3. Fixed steps.
    fixedAccumulator_ += scaled;
    const double step = time.fixedDeltaTime;
    double frameStartTime = time.time;
    // Whole steps are taken out and the rest waits for later frames: with a step of 0.02 and 0.05
    // saved up, two steps run and 0.01 stays. The small tolerance lets a sum that rounding left
    // just short of a step still count as one.
    while (time.timeScale > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time.inFixedStep = true;
        time.fixedTime += step;
        ++time.fixedStepCount;
        time.deltaTime = time.fixedDeltaTime;
        // Callbacks in a fixed step read the fixed clock through time.time and deltaTime. Both are
        // set back to frame values after the loop, which is why frameStartTime was saved.
        time.time = time.fixedTime;
        // Repeated for each step, so a component that went live in the previous step gets Start
        // before its first FixedUpdate.
        FlushStarts();
        RunList(kFixedList, &Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this);
        sequences.ResumeFixed();
        time.inFixedStep = false;
    }
    time.time = frameStartTime + scaled;
    time.deltaTime = scaled;

    // 4. Input.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ProcessInput(*this);

    // 5. Update, sequences, tweens.
    FlushStarts();
    RunList(kUpdateList, &Component::Update);
    sequences.ResumeFrame();
    tweens.skipLooks = skipUnseenWork;
    tweens.Update();

    // 6. LateUpdate.
    RunList(kLateList, &Component::LateUpdate);

    // 7. Render, then end-of-frame destruction.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);
    ProcessDestroyQueue();
}

void Engine::RunList(ListId id, void (Component::*method)()) {
    CallbackList& list = lists_[id];
    ++list.passes;
    // The count is taken once, so components that join during the pass wait for the next one.
    // Removed ones leave null in their slot, and those whose Start is still due are passed over.
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        if (list.idle[i]) continue;
        Component* c = list.items[i];
        if (!c || !c->started_) continue;
        (c->*method)();
    }
    --list.passes;
    // Slots may move only when no pass is walking this list; a nested pass leaves the work to the
    // outermost one.
    if (list.passes == 0 && list.holes > 0) CompactList(id);
}

void Engine::ListAdd(ListId id, Component* c) {
    CallbackList& list = lists_[id];
    c->listIndex_[id] = static_cast<int>(list.items.size());
    list.items.push_back(c);
    list.idle.push_back(c->idle_);
}

// The flag is kept on the component as well as in the lists, so ListAdd can copy it when the
// component joins later. An index below zero means it is not in that list.
void Engine::SetComponentIdle(Component* c, bool idle) {
    c->idle_ = idle;
    for (int id = 0; id < 3; ++id)
        if (int idx = c->listIndex_[id]; idx >= 0) lists_[id].idle[static_cast<size_t>(idx)] = idle;
}

void Engine::ListRemove(ListId id, Component* c) {
    int idx = c->listIndex_[id];
    if (idx < 0) return;
    CallbackList& list = lists_[id];
    // Only the slot is emptied, since erasing it would shift the items under a running pass and
    // spoil the indices other components hold.
    list.items[static_cast<size_t>(idx)] = nullptr;
    c->listIndex_[id] = -1;
    // The hole closes at the end of the list's next pass: a pool putting back a hundred shots
    // a frame closes up the list once, not a hundred times.
    ++list.holes;
}

void Engine::CompactList(ListId id) {
    CallbackList& list = lists_[id];
    // Keeps the order of the remaining components, so calls stay in a deterministic order.
    size_t w = 0;
    // With A, a hole and C, C moves from slot 2 to slot 1 and its stored index follows. The write
    // position never passes the read position, so nothing unread is overwritten.
    for (size_t r = 0; r < list.items.size(); ++r) {
        Component* c = list.items[r];
        if (!c) continue;
        c->listIndex_[id] = static_cast<int>(w);
        list.idle[w] = list.idle[r];
        list.items[w++] = c;
    }
    list.items.resize(w);
    list.idle.resize(w);
    list.holes = 0;
}

// Idle components and those waiting for Start still count; only holes are taken off, so 10 slots
// with 3 holes give 7.
int Engine::updateListSize() const {
    const CallbackList& list = lists_[kUpdateList];
    return static_cast<int>(list.items.size()) - list.holes;
}

// ---- lifecycle -------------------------------------------------------------------------------

Engine::ConstructionScope::ConstructionScope(Engine& e) : engine_(e) { ++engine_.constructionDepth_; }

// Scopes nest, and only closing the outermost one wakes what was built.
Engine::ConstructionScope::~ConstructionScope() {
    if (--engine_.constructionDepth_ == 0) engine_.FlushAwake();
}

// An Awake that opens and closes a scope of its own calls this again from inside. The inner call
// skips what is already awoken, handles the rest and clears the list, so the outer loop then ends.
// Components on inactive objects are dropped here, as Activate wakes them later.
void Engine::FlushAwake() {
    if (constructionDepth_ > 0) return;
    // Awakening may create more objects; they join the end of the list.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].Get();
        if (!c || c->awoken_ || !c->gameObject->activeInHierarchy()) continue;
        Wake(c);
        if (c->enabled_ && c->gameObject->activeInHierarchy() && !c->live_) GoLive(c);
    }
    pendingAwake_.clear();
}

void Engine::Wake(Component* c) {
    // Set before the callback, so an Awake that enables its own component can go live at once
    // through SetComponentEnabled. Callers therefore check live_ again before they call GoLive.
    c->awoken_ = true;
    if (c->mask_ & kCbAwake) c->Awake();
}

void Engine::GoLive(Component* c) {
    c->live_ = true;
    if (c->mask_ & kCbFixedUpdate) ListAdd(kFixedList, c);
    if (c->mask_ & kCbUpdate) ListAdd(kUpdateList, c);
    if (c->mask_ & kCbLateUpdate) ListAdd(kLateList, c);
    if (!c->started_) {
        if (c->mask_ & kCbStart) {
            if (!c->pendingStart_) {
                c->pendingStart_ = true;
                pendingStarts_.emplace_back(c);
            }
        } else {
            // With no Start to wait for it counts as started now; otherwise RunList would pass
            // over it for good.
            c->started_ = true;
        }
    }
    if (c->mask_ & kCbOnEnable) c->OnEnable();
}

void Engine::GoDead(Component* c) {
    // Cleared before OnDisable runs, so switching the component off again from that callback does
    // not come back here.
    c->live_ = false;
    ListRemove(kFixedList, c);
    ListRemove(kUpdateList, c);
    ListRemove(kLateList, c);
    if (c->mask_ & kCbOnDisable) c->OnDisable();
}

void Engine::FlushStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].Get();
        if (!c) continue;
        c->pendingStart_ = false;
        // A component switched off before its first frame starts when it is switched on again.
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

void Engine::OnComponentAdded(Component* c) {
    if (!c->gameObject->activeInHierarchy()) return;
    if (constructionDepth_ > 0) {
        pendingAwake_.emplace_back(c);
        return;
    }
    Wake(c);
    if (c->enabled_ && c->gameObject->activeInHierarchy() && !c->live_) GoLive(c);
}

void Engine::SetComponentEnabled(Component* c, bool on) {
    if (c->enabled_ == on) return;
    c->enabled_ = on;
    // On an inactive object or before Awake only the flag changes; Activate or FlushAwake reads it
    // when the time comes.
    if (!c->gameObject->activeInHierarchy() || !c->awoken_) return;
    if (on && !c->live_)
        GoLive(c);
    else if (!on && c->live_)
        GoDead(c);
}

void Engine::Activate(GameObject* go) {
    if (go->activeInHierarchy_ || !go->activeSelf_) return;
    Transform* p = go->transform.parent();
    if (p && !p->gameObject->activeInHierarchy_) return;
    go->activeInHierarchy_ = true;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // A callback of an earlier component may have switched the object off again.
        if (!go->activeInHierarchy_) return;
        if (!c->awoken_) {
            if (constructionDepth_ > 0) {
                pendingAwake_.emplace_back(c);
                continue;
            }
            Wake(c);
        }
        if (c->enabled_ && !c->live_ && go->activeInHierarchy_) GoLive(c);
    }
    for (size_t i = 0; i < go->transform.children().size(); ++i) Activate(go->transform.children()[i]->gameObject);
}

// Children keep their own activeSelf_, so a later Activate brings back just those that were not
// switched off themselves.
void Engine::Deactivate(GameObject* go, bool stopSequences) {
    if (!go->activeInHierarchy_) return;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->live_) GoDead(c);
        if (stopSequences) sequences.StopAllOwnedBy(c);
    }
    for (size_t i = 0; i < go->transform.children().size(); ++i)
        Deactivate(go->transform.children()[i]->gameObject, stopSequences);
}

// ---- creation and destruction ---------------------------------------------------------------

Scene* Engine::SceneForNewObject(Transform* parent) const {
    if (parent) return parent->gameObject->scene();
    if (buildingScene_) return buildingScene_;
    if (scenes.GetActiveScene()) return scenes.GetActiveScene();
    return scenes.dontDestroyOnLoadScene();
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(this, std::move(name));
    GameObject* go = owned.get();
    Scene* scene = SceneForNewObject(parent);
    scene->Add(std::move(owned));
    if (parent) {
        go->transform.SetParent(parent, false);
        // The object has no components yet, so the flag can be copied without running any
        // callbacks.
        go->activeInHierarchy_ = parent->gameObject->activeInHierarchy();
    }
    return go;
}

GameObject* Engine::Instantiate(const Template& templ, Transform* parent) {
    if (!templ.build) {
        Log::Error("Template '" + templ.name + "' has no builder");
        return nullptr;
    }
    GameObject* go = nullptr;
    {
        ConstructionScope scope(*this);
        go = templ.build(parent);
        // Set while the scope is open, so it is in place before any Awake the scope held back.
        // Only the address is kept, so the template must outlive the objects built from it.
        if (go) go->sourceTemplate = &templ;
    }
    return go;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.sourceTemplate) {
        Log::Error("Cannot copy '" + original.name + "': it was not built from a template");
        return nullptr;
    }
    return Instantiate(*original.sourceTemplate, parent);
}

void Engine::Destroy(GameObject* go, float delaySeconds) {
    if (!go || go->destroyPending_) return;
    if (delaySeconds > 0) {
        // destroyPending_ stays false during the wait, so the object can still be found or
        // destroyed sooner. Asked at time 2.0 with a delay of 0.5, it goes at the end of the first
        // frame that reaches 2.5.
        delayedDestroys_.push_back({Ref<GameObject>(go), time.time + delaySeconds});
        return;
    }
    go->destroyPending_ = true;
    destroyQueue_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
    if (c) componentDestroyQueue_.emplace_back(c);
}

void Engine::ProcessDestroyQueue() {
    if (!delayedDestroys_.empty()) {
        for (size_t i = 0; i < delayedDestroys_.size();) {
            auto& d = delayedDestroys_[i];
            if (!d.target) {
                // The last entry takes this slot, so the index stays put to look at it next.
                delayedDestroys_[i] = delayedDestroys_.back();
                delayedDestroys_.pop_back();
            } else if (time.time + 1e-6 >= d.due) {
                Destroy(d.target.Get());
                delayedDestroys_[i] = delayedDestroys_.back();
                delayedDestroys_.pop_back();
            } else {
                ++i;
            }
        }
    }
    // Destroying may queue more (OnDestroy destroying others); those go this frame too.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        // A component queued twice, or gone with its object, reads null here.
        if (!c) continue;
        GameObject* go = c->gameObject;
        if (c->live_) GoDead(c);
        sequences.StopAllOwnedBy(c);
        if (c->awoken_ && (c->mask_ & kCbOnDestroy)) c->OnDestroy();
        auto& comps = go->components_;
        for (size_t k = 0; k < comps.size(); ++k)
            if (comps[k].get() == c) {
                comps.erase(comps.begin() + static_cast<long>(k));
                go->ForgetFound();
                break;
            }
    }
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject* go = destroyQueue_[i].Get();
        if (go) DestroyImmediate(go);
    }
    destroyQueue_.clear();
}

void Engine::DestroyTree(GameObject* go) {
    // Children first, so a parent's OnDestroy still sees a consistent object.
    while (!go->transform.children().empty()) {
        GameObject* child = go->transform.children().back()->gameObject;
        DestroyTree(child);
    }
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        sequences.StopAllOwnedBy(c);
        if (c->awoken_ && (c->mask_ & kCbOnDestroy)) c->OnDestroy();
    }
    if (go->transform.parent()) {
        go->transform.parent()->DetachChild(&go->transform);
        // Cleared directly: under the rule in OnParentChanged, an object with no parent and
        // activeSelf_ set would be activated again halfway through its destruction.
        go->transform.parent_ = nullptr;
    }
    Scene* scene = go->scene();
    std::unique_ptr<GameObject> owned = scene->Remove(go);
    owned.reset();
}

void Engine::DestroyImmediate(GameObject* go) {
    if (!go) return;
    go->destroyPending_ = true;
    // OnDisable for the whole tree first, then OnDestroy.
    Deactivate(go, true);
    DestroyTree(go);
}

// Ownership passes from one scene to the other, so the object stays alive and its address does not
// change.
void Engine::MoveToScene(GameObject* go, Scene* scene) {
    if (go->scene() != scene) {
        std::unique_ptr<GameObject> owned = go->scene()->Remove(go);
        scene->Add(std::move(owned));
    }
    for (Transform* c : go->transform.children()) MoveToScene(c->gameObject, scene);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform.root();
    MoveToScene(root->gameObject, scenes.dontDestroyOnLoadScene());
}

void Engine::AddSystem(EngineSystem* system) {
    // Adding a system twice has no effect, and the order of adding is the order of calls in each
    // phase.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

}  // namespace engine
