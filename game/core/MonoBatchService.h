#pragma once
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/BatchedBehaviour.h"

namespace game {

// Receives the engine's per-frame and per-physics-step callbacks once and calls every registered
// BatchedBehaviour in turn, from two flat arrays.
class MonoBatchService : public engine::Component {
public:
    using TypeMethods = BatchedBehaviour::TypeMethods;

    static MonoBatchService* instance;

    static constexpr int kInitialSlots = 1000;
    static constexpr int kGrowth = 100;

    void Awake() override;
    void OnDestroy() override;
    void Update() override { OnFrame(); }
    void FixedUpdate() override { OnPhysicsStep(); }

    void AddBatchedBehaviour(BatchedBehaviour* behaviour);
    void RemoveBatchedBehaviour(BatchedBehaviour* behaviour);

    bool HasMethodMapping(std::type_index type) const;
    void AddMethodMapping(std::type_index type, TypeMethods methods);
    TypeMethods GetMethodMapping(std::type_index type) const;
    void RemoveMethodMapping(std::type_index type);

    // Removes one component from one array: the last used slot moves into its place.
    static void RemoveElement(std::vector<BatchedBehaviour*>& array, int32_t& count,
                              BatchedBehaviour* behaviour);

    void OnFrame();
    void OnPhysicsStep();

    int32_t frameCount() const { return m_frameCount; }
    int32_t physicsStepCount() const { return m_physicsStepCount; }
    size_t frameSlots() const { return m_batchedFrames.size(); }
    size_t physicsStepSlots() const { return m_batchedPhysicsSteps.size(); }
    BatchedBehaviour* frameSlot(int i) const { return m_batchedFrames[static_cast<size_t>(i)]; }
    BatchedBehaviour* physicsStepSlot(int i) const { return m_batchedPhysicsSteps[static_cast<size_t>(i)]; }

private:
    std::unordered_map<std::type_index, TypeMethods> m_methodMapping;
    // Plain pointers keep the passes tight; a component always leaves its slots before it is
    // deleted (BatchedBehaviour unregisters in OnDestroy and, as a safety net, in its destructor).
    std::vector<BatchedBehaviour*> m_batchedFrames;
    std::vector<BatchedBehaviour*> m_batchedPhysicsSteps;
    int32_t m_frameCount = 0;
    int32_t m_physicsStepCount = 0;
};

}  // namespace game
