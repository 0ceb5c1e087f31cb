#pragma once
#include "game/skills/SkillDamage.h"

namespace game {

// One patch of the fire trail: it only burns what stands in it, about one hit every 0.25 s; walking
// in or bumping into it does nothing by itself.
class FootFire : public SkillDamage {
public:
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnCollisionEnter(const engine::Collision& /*collision*/) override {}
};

}  // namespace game
