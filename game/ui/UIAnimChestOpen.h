#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"

namespace game {

class OpenChest;

// The chest opening, on real time while the run is paused: the chest drops in and shakes, the
// lid springs open with the burst, and light rays spin behind it.
class UIAnimChestOpen : public engine::Component {
public:
    engine::Transform* chest = nullptr;
    engine::Transform* lid = nullptr;
    engine::Transform* rays = nullptr;
    OpenChest* openChest = nullptr;
    float lidOpenAt = 0.2f;  // real seconds, with the opening sound

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence IEOpen();
};

}  // namespace game
