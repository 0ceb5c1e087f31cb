#pragma once
#include "engine/core/Component.h"
#include "engine/render/ParticleEffect.h"

namespace game {

// The burst of the chest opening; the opening animation calls StartFx when the lid flies off.
class OpenChest : public engine::Component {
public:
    engine::ParticleEffect* fx = nullptr;

    void StartFx();
};

}  // namespace game
