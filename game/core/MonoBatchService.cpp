/*
 * Runs many components from one engine callback per frame and one per physics step. Registration
 * looks up which passes the component's class takes part in, remembered per class, and stores the
 * component in the matching arrays. Both arrays are kept packed: the first count slots are in use
 * and the rest are null, which storing, removing and the passes rely on. Removal moves entries, so
 * the calling order can differ from the order of registration.
 */
#include "game/core/MonoBatchService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

MonoBatchService* MonoBatchService::instance = nullptr;

void MonoBatchService::Awake() {
    if (instance && instance != this) {
        // One service serves the menu and every map scene; a second copy removes itself.
        engine().Destroy(gameObject);
        // Leaving here keeps the duplicate from taking over instance, so its own OnDestroy does
        // not clear the pointer to the live service.
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject);
    m_batchedFrames.assign(kInitialSlots, nullptr);
    m_batchedPhysicsSteps.assign(kInitialSlots, nullptr);
}

void MonoBatchService::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Components still registered must not point at a service that is gone.
    for (auto* list : {&m_batchedFrames, &m_batchedPhysicsSteps})
        for (BatchedBehaviour* b : *list)
            if (b) b->m_manager.Reset();
}

bool MonoBatchService::HasMethodMapping(std::type_index type) const { return m_methodMapping.contains(type); }

void MonoBatchService::AddMethodMapping(std::type_index type, TypeMethods methods) { m_methodMapping[type] = methods; }

MonoBatchService::TypeMethods MonoBatchService::GetMethodMapping(std::type_index type) const {
    auto it = m_methodMapping.find(type);
    return it == m_methodMapping.end() ? TypeMethods{} : it->second;
}

void MonoBatchService::RemoveMethodMapping(std::type_index type) { m_methodMapping.erase(type); }

namespace {
void Store(std::vector<BatchedBehaviour*>& array, int32_t& count, BatchedBehaviour* b) {
    ++count;
    // Grows as soon as the count reaches the length, one addition before it is strictly full.
    if (static_cast<size_t>(count) >= array.size()) array.resize(array.size() + MonoBatchService::kGrowth);
    // With 1000 slots, the 1000th addition raises the count to 1000, grows the array to 1100 and
    // lands in slot 999.
    array[static_cast<size_t>(count - 1)] = b;
}
}  // namespace

void MonoBatchService::AddBatchedBehaviour(BatchedBehaviour* behaviour) {
    if (!behaviour) return;
    std::type_index type = behaviour->concreteClass;
    // The first component of a class to register decides for the later ones: its declaredMethods
    // are stored and used for the whole class while the mapping stays.
    if (!HasMethodMapping(type)) AddMethodMapping(type, behaviour->declaredMethods);
    TypeMethods m = GetMethodMapping(type);
    if (m.HasFrame) Store(m_batchedFrames, m_frameCount, behaviour);
    if (m.HasPhysicsStep) Store(m_batchedPhysicsSteps, m_physicsStepCount, behaviour);
}

void MonoBatchService::RemoveBatchedBehaviour(BatchedBehaviour* behaviour) {
    if (!behaviour) return;
    TypeMethods m = GetMethodMapping(behaviour->concreteClass);
    if (m.HasFrame) RemoveElement(m_batchedFrames, m_frameCount, behaviour);
    if (m.HasPhysicsStep) RemoveElement(m_batchedPhysicsSteps, m_physicsStepCount, behaviour);
}

void MonoBatchService::RemoveElement(std::vector<BatchedBehaviour*>& array, int32_t& count,
                                     BatchedBehaviour* behaviour) {
    for (int32_t i = 0; i < count; ++i) {
        if (array[static_cast<size_t>(i)] != behaviour) continue;
        // Removing B from A, B, C, D gives A, D, C and a count of 3. When the entry is itself the
        // last, it is copied onto itself and then cleared.
        array[static_cast<size_t>(i)] = array[static_cast<size_t>(count - 1)];
        array[static_cast<size_t>(count - 1)] = nullptr;
        --count;
        return;
    }
}

void MonoBatchService::OnFrame() {
    // Taken once, so slots filled beyond it by components that register during the pass wait for
    // the next one. The array is read by index on each turn because such a registration may make
    // it grow and move its storage.
    const int32_t count = m_frameCount;
    for (int32_t i = 0; i < count; ++i) {
        BatchedBehaviour* b = m_batchedFrames[static_cast<size_t>(i)];
        if (!b) {
            engine::Log::Error("MonoBatchService: empty entry found in the per-frame pass");
            continue;
        }
        b->BatchedFrame();
    }
}

void MonoBatchService::OnPhysicsStep() {
    const int32_t count = m_physicsStepCount;
    for (int32_t i = 0; i < count; ++i) {
        BatchedBehaviour* b = m_batchedPhysicsSteps[static_cast<size_t>(i)];
        if (!b) {
            engine::Log::Error("MonoBatchService: empty entry found in the per-physics-step pass");
            continue;
        }
        b->BatchedPhysicsStep();
    }
}

}  // namespace game
