#pragma once
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

// The snow field around the character: an enemy walking in takes a hit and is slowed to 70 % of
// its speed for 4 s; everyone inside takes a hit about every 0.75 s.
class Snowstorm : public SkillDamage {
public:
    static constexpr float kDamagePeriod = 0.75f;

    void TriggerEnemy(EnemyBodyCollider* enemy) override;

    // The field's life: its snow falls for ExitTime seconds, then field and snow go.
    engine::Sequence IELife();
    void TurnOff();
};

}  // namespace game
