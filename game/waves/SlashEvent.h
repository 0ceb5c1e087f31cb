#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"

namespace game {

// A sweeping slash: every time it is switched on it takes a place on one side of a 40-unit square
// around the character, faces the character, shows its warning line for a moment and then sends
// its bullet 70 units straight across, through where the character stood.
class SlashEvent : public engine::Component {
public:
    static constexpr int kSide = 20;  // offset of the start side from the character
    static constexpr float kHeight = 0.1f;
    static constexpr float kWarningSeconds = 1.5f;
    static constexpr float kSweepLength = 70;
    static constexpr float kSweepSeconds = 8;

    engine::GameObject* fxLine = nullptr;  // the warning along the sweep's path
    engine::Transform* bullet = nullptr;   // the moving, damaging part

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Sequence IEStart();

private:
    // Where the bullet sits before a sweep, as built.
    engine::Vec3 bulletStart_{0, 0, 0};
};

}  // namespace game
