#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A ground warning (a hazard's path, a bomb's landing spot): from each switch-on it blinks for
// `seconds` while its `fill` part grows to full size, a countdown a player can read at a glance,
// then switches itself off. The blink scales each part's own opacity, so faint fills stay faint
// where several warnings overlap. Scaled time, so it freezes with the game.
class WarningMarker : public engine::Component {
public:
    float seconds = 1.5f;
    float blinksPerSecond = 4;
    float minAlpha = 0.45f;  // of each part's own opacity
    float maxAlpha = 1;
    engine::Transform* fill = nullptr;  // scaled from nothing to its built size
    engine::Vec3 fillAxes{1, 0, 1};     // the axes along which the fill grows
    float elapsed = 0;
    // The part with the largest footprint: the ground the warned attack covers.
    engine::MeshRenderer* area = nullptr;

    // Every marker on show, for whoever must step out of them (the autopilot).
    static const std::vector<WarningMarker*>& Live();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(float t);
    std::vector<engine::MeshRenderer*> meshes_;
    std::vector<float> alphas_;  // each part's opacity as built
    engine::Vec3 fillScale_{1, 1, 1};
};

}  // namespace game
