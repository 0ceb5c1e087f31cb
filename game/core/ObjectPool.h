#pragma once
#include "engine/core/Transform.h"
#include "game/core/MonoSingleton.h"

namespace game {

// The run's pools. Every pooled object lives under `poolParent`.
class ObjectPool : public MonoSingleton<ObjectPool> {
public:
    engine::Transform* poolParent = nullptr;

    // Switches off every direct child of the pool parent (end of a run).
    void OffAllObject();
};

}  // namespace game
