#pragma once
#include "engine/core/Component.h"

namespace game {

// A mark that lies on the ground under a hit object whatever height the object rides at or
// however far the range bonus scales it: the area a skill covers is drawn where the enemies stand.
class GroundMark : public engine::Component {
public:
    float height = 0.04f;  // above the ground, clear of its surface

    void OnEnable() override { Settle(); }
    void LateUpdate() override { Settle(); }

private:
    void Settle();
};

}  // namespace game
