#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/LineBolt.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillBase.h"

namespace game {

// Chain Lightning: strikes leap from the character over the near enemies, 0.2 s apart, each
// bolt drawn from the last strike point to the next.
class M_LightningString : public SkillBase {
public:
    static constexpr const char* kStrikeKey = "LightningString";
    static constexpr const char* kBoltKey = "LightningBolt";
    static constexpr float kSearchRadius = 10;
    static constexpr float kStepDelay = 0.2f;
    static constexpr float kStrikeHeight = 1;
    static constexpr float kBoltWeightPerLevel = 0.15f;  // a thicker bolt at each level

    engine::LineBolt* lightning = nullptr;  // the bolt of the current step
    std::vector<engine::Ref<engine::Transform>> listEnemyNear;
    engine::Vec3 start{0, 0, 0};
    engine::Vec3 next{0, 0, 0};

    // Starts a strike sequence; one still running carries on beside it.
    void SpawnSkill() override;
    engine::Sequence IEStrike();
    // The near enemies within the search radius, in the near list's order.
    void RefillNearList();
    // One strike at entry i of the near list, from `start`.
    void StrikeAt(size_t i);
};

}  // namespace game
