#pragma once
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/enemies/AnimSkill.h"

namespace game {

// The Scarecrow's cast events: at the throw frame three cyclones leave the boss along the
// directions of the first three children of `Skills`.
class AnimSkillScarecrow : public AnimSkill {
public:
    static constexpr int kCyclones = 3;
    static constexpr float kThrowDistance = 50;
    static constexpr float kThrowSeconds = 8;

    engine::Transform* Skills = nullptr;
    const engine::Template* cyclone = nullptr;  // the thrown cyclone; copies are made of it

    void Attack() override;
};

}  // namespace game
