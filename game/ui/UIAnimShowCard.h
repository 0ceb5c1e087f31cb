#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Cards that slide in from the side one after another each time the group is shown: card i takes
// (i + 1) x timeMove seconds of real time, so they land in turn. Positions are anchored positions.
class UIAnimShowCard : public engine::Component {
public:
    std::vector<engine::GameObject*> cards;
    float timeMove = 0.25f;
    float dis = 2000;  // x of the waiting place, off to the side
    // Each card's resting place, taken from where it was when the component was created.
    std::vector<engine::Vec3> defaultPos;

    // Remembers the resting places and puts the cards aside.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PutAside();
    std::vector<engine::TweenHandle> tweens_;
};

}  // namespace game
