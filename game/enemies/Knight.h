#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/GroundWarning.h"

namespace game {

// The map 2 shielded swordsman. A shield that ignores every hit comes up for 5 s of every 15;
// in sword's reach it slashes every 3 s, holding its ground while it swings; and once per life,
// the first hit that finds it below half health heals it to full first.
class Knight : public EnemyBase {
public:
    static constexpr float kReach = 6;  // its own, whatever the data asset says
    static constexpr float kSlashInterval = 3;
    static constexpr float kSlashHold = 2;
    static constexpr float kShieldOnSeconds = 5;
    static constexpr float kShieldOffSeconds = 10;

    engine::GameObject* skillOb = nullptr;  // the sword's attack object
    bool IsRecoverFullHp = false;
    float attackRate = 0;
    GroundWarning* fxLine = nullptr;  // the strip the slash will sweep
    engine::ParticleEffect* fxHeal = nullptr;
    engine::ParticleEffect* fxShield = nullptr;
    engine::SequenceHandle shieldLoop;
    engine::GameObject* shieldBubble = nullptr;  // shown while the shield is up

    void OnEnable() override;
    void OnDisable() override;
    void BatchedPhysicsStep() override;
    void UpdateHealthF() override;

    engine::Sequence IEShieldOn();
    engine::Sequence IESlash();

private:
    void SetShield(bool on);
};

}  // namespace game
