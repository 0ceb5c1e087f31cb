#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// The blinking "tap to play" prompt: the text fades out over 1 s and comes back at full opacity,
// forever, in real time (it blinks on a paused screen too).
class UIAnimTapToPlay : public engine::Component {
public:
    engine::Text* text = nullptr;  // the Text on this object when not set

    void Start() override;
};

}  // namespace game
