#include "game/core/ObjectPool.h"

#include "engine/core/GameObject.h"

namespace game {

void ObjectPool::OffAllObject() {
    if (!poolParent) return;
    for (size_t i = 0; i < poolParent->children().size(); ++i) poolParent->children()[i]->gameObject->SetActive(false);
}

}  // namespace game
