#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The one-more-life offer after the character's first death. It counts down on the real clock,
// because the run is paused behind it; when the time runs out the run ends in defeat.
class UIRevive : public engine::Component {
public:
    static constexpr float kOfferSeconds = 7;

    float Timecount = kOfferSeconds;
    engine::Text* text = nullptr;
    bool IsStart = false;
    engine::Button* ReviveBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Takes the offer: the screen clears, the character stands up with full health and the next
    // death is final. The run stays paused until the player touches the stick.
    void reviveAdsBtn();
};

}  // namespace game
