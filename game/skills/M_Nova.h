#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Nova: its ring (SkillOb, a child, so it travels with the character) blasts everything around.
class M_Nova : public SkillBase {
public:
    static constexpr float kGrowth = 0.05f;

    engine::Vec3 ScaleValue{0, 0, 0};  // added to the ring's scale at each firing

    void Start() override;
    void SpawnSkill() override;
};

}  // namespace game
