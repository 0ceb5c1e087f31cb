#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LineBolt.h"

namespace game {

// The bolt line drawn between two links of the chain lightning. It keeps the scale and width it
// was made with, so the range bonus never compounds, and goes back to its pool when it has faded.
class LightningBolt : public engine::Component {
public:
    engine::LineBolt* line = nullptr;
    engine::Vec3 scaleBase{1, 1, 1};
    float thicknessBase = 0;

    void Awake() override;
    void Update() override;

    // Draws the bolt from `from` to `to`, sized by the range bonus; `weight` thickens it further
    // (the chain's higher levels strike harder and look it).
    void Stretch(const engine::Vec3& from, const engine::Vec3& to, float rangeBonus, float weight = 1);
};

}  // namespace game
