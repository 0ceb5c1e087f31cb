#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// The telegraph of an enemy attack: a flat shape on the ground (a line along a sweep, a disc
// where something lands) that appears when played, fills from its start while the attack winds
// up and pulses, so a player sees the attack coming and steps out of it. Bosses and hazards play
// it where the rules play their warning effects.
class GroundWarning : public engine::Component {
public:
    engine::MeshRenderer* outline = nullptr;  // the whole area, faint
    engine::MeshRenderer* fill = nullptr;     // the part that grows while the attack winds up
    engine::Transform* fillPivot = nullptr;   // scaled from nothing to full over `duration`
    engine::Color color = engine::Color(1, 0.15f, 0.1f, 0.45f);
    float duration = 1.5f;  // seconds shown (scaled time: it waits with the attack it announces)
    // Grow the fill along the pivot's +Z (a line filling from its start) instead of outward.
    bool fillAlongZ = false;

    void Play();
    void Stop();
    bool isPlaying() const { return timeLeft_ > 0; }

    // Every warning switched on in any scene, so whoever must dodge them (the autopilot) reads a
    // short list instead of searching the scene each frame.
    static const std::vector<GroundWarning*>& Live();

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);
    void Paint(float progress);
    float timeLeft_ = 0;
};

}  // namespace game
