#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Tween;
}

namespace game {

// A dialog panel that drops in from above the screen with a squash-and-stretch, and leaves the
// same way before its parent screen is hidden. Positions are anchored positions (z unused); all
// in real time, so it works on pause screens.
class UIAnimShowUI : public engine::Component {
public:
    float delayTime = 1;  // seconds of each squash-and-stretch step
    engine::Vec3 defaultPos{0, 1000, 0};  // off screen, where it waits while hidden
    engine::Vec3 nextPos{0, -490, 0};     // where it rests while shown

    // Shown: StartShow.
    void OnEnable() override;
    // Hidden: snaps to defaultPos.
    void OnDisable() override;

    // Moves in to nextPos within 0.1 s, then squashes and stretches.
    void StartShow();
    // Click sound and squash-and-stretch, out to defaultPos after 2 x delayTime, and the parent
    // hidden after 2.5 x delayTime.
    void StartDisable();
    // (1.2, 0.5), then (0.5, 1.2), then 1, each step over delayTime.
    void ScaleF();

private:
    void Track(engine::Tween* t);
    void KillTweens();
    engine::Sequence HideParentAfter(float seconds);
    std::vector<engine::TweenHandle> tweens_;
    engine::SequenceHandle pendingHide_;
};

}  // namespace game
