#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// Caps the frame rate at 60 and shows a smoothed frames-per-second count.
class showFPS : public engine::Component {
public:
    engine::Text* fpsText = nullptr;
    float deltaTime = 0;  // smoothed frame time

    void Awake() override;
    void Update() override;
};

}  // namespace game
