#pragma once
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// A cyclone thrown by the Scarecrow: it sweeps across the field for a few seconds and is gone at
// its first touch of the character. Each showing gets a fresh lifetime.
class CycloneEnemy : public EnemySkillDamage {
public:
    static constexpr float kLifeSeconds = 4;

    // Thrown copies are removed once they are done, so casts do not pile up spent cyclones.
    bool destroyWhenDone = false;
    engine::SequenceHandle life;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
