#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/GroundWarning.h"

namespace game {

// The spear rain around the character: ten volleys, each marking a line from where the
// character stands along the way it faces, then filling it with 60 falling spears. The line is
// fixed when the volley starts, so turning away from it or walking off it is how a player
// dodges. Runs on every activation.
class SpearEvent : public engine::Component {
public:
    static constexpr int kVolleys = 10;
    static constexpr int kRows = 20;
    static constexpr float kDamage = 6;

    GroundWarning* fxLine = nullptr;
    int spearsDropped = 0;  // over its life, for tests and the frame's costs

    void OnEnable() override;

    void StartSkill();
    engine::Vec3 GetPosition() const;
    void SpawnSpear(const engine::Vec3& dir);
    // The unit direction from `t` to the character; zero when closer than 0.00001.
    engine::Vec3 GetDir(const engine::Transform& t) const;

    engine::Sequence IEMuaGiao();
};

}  // namespace game
