#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace game {

// A small health bar over an enemy that always faces the camera.
class CanvasHealth : public engine::Component {
public:
    engine::Image* healthUI = nullptr;      // the fill amount is the health fraction
    engine::Transform* fillBar = nullptr;   // the drawn bar, scaled along x to the fill

    void UpdateHealthUI(float currentHealth, float currentMaxHealth);
    void LateUpdate() override;
};

}  // namespace game
