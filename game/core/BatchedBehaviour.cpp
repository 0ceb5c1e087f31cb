#include "game/core/BatchedBehaviour.h"

#include "game/core/MonoBatchService.h"

namespace game {

void BatchedBehaviour::Start() {
    m_manager.Reset(MonoBatchService::instance);
    if (m_manager) m_manager->AddBatchedBehaviour(this);
}

void BatchedBehaviour::OnDestroy() {
    if (m_manager) m_manager->RemoveBatchedBehaviour(this);
    m_manager.Reset();
}

BatchedBehaviour::~BatchedBehaviour() {
    // A subclass whose OnDestroy forgot the base call still leaves its slots.
    if (m_manager) m_manager->RemoveBatchedBehaviour(this);
}

}  // namespace game
