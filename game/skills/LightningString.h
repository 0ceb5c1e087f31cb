#pragma once
#include "engine/physics/Collider.h"
#include "game/skills/SkillDamage.h"

namespace game {

// One strike of the chain lightning: a trigger box at the struck enemy. Its first enemy takes a
// hit and the box closes, so a strike hurts one enemy only; it fades out after 1 s.
class LightningString : public SkillDamage {
public:
    static constexpr float kLifetime = 1;

    engine::Collider* col = nullptr;

    void Awake() override;
    // Opens the box, shows the flash and starts the fade-out.
    void OnEnable() override;
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void TriggerEnemy(EnemyBodyCollider* enemy) override;
};

}  // namespace game
