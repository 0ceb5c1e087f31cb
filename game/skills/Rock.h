#pragma once
#include "game/skills/SkillDamage.h"

namespace game {

class M_Rock;

// One orbiting rock. It breaks on the first enemy it meets: two hits, each rolled on its own, and
// a knock-back; its manager brings it back one cooldown later.
class Rock : public SkillDamage {
public:
    static constexpr float kKnockBack = 10;
    static constexpr const char* kImpactFx = "DaImpact";

    void Awake() override;
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void TriggerEnemy(EnemyBodyCollider* enemy) override;

private:
    M_Rock* manager_ = nullptr;
};

}  // namespace game
