#include "game/enemies/StandStill.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/BatchedBehaviour.h"
#include "game/core/MonoBatchService.h"
#include "game/enemies/EnemyController.h"

namespace game {

void StandStill::Awake() {
    if (idle) return;
    idle = true;
    EnemyController* chase = GetComponent<EnemyController>();
    std::vector<BatchedBehaviour*> behaviours;
    gameObject->GetComponentsInChildren<BatchedBehaviour>(behaviours, true);
    for (BatchedBehaviour* b : behaviours) {
        // The stopped chase stays: its step is what holds the body still.
        if (b == chase) continue;
        b->StopAllCoroutines();
        if (MonoBatchService* service = b->m_manager.Get()) service->RemoveBatchedBehaviour(b);
        // Its own frame callbacks too; hits, flashes and deaths are calls and still arrive.
        b->SetEnabled(false);
    }
    if (chase) chase->Stop(true);
    SetEnabled(false);
}

}  // namespace game
