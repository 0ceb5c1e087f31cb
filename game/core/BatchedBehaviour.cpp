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

}  // namespace game
