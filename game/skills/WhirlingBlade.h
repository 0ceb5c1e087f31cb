#pragma once
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

// The magic hand's vortex: it spins where it was put and hits each enemy once as it walks in;
// standing inside does no more harm.
class WhirlingBlade : public SkillDamage {
public:
    static constexpr float kSpinSeconds = 0.5f;  // one turn

    engine::SequenceHandle corLife;  // the running life

    // The spin starts afresh at each switch-on.
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Collider* /*other*/) override {}

    // Starts the vortex's life, ending a previous one: ExitTime seconds of whirring.
    void ShowSkill();
    engine::Sequence IELife();
};

}  // namespace game
