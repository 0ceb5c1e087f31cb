#pragma once
#include "engine/physics/SphereCollider.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

// The blast ring around the character: for its first 0.2 s every enemy inside or entering takes a
// hit and is thrown back; the ring then fades out and switches off.
class Nova : public SkillDamage {
public:
    static constexpr float kHitWindow = 0.2f;
    static constexpr float kFadeSeconds = 2;
    static constexpr float kKnockBack = 5;

    engine::SphereCollider* sphereCollider = nullptr;
    engine::Transform* ring = nullptr;  // the visible ring, grown over the hit window

    void Awake() override;
    // Arms the sphere and plays the blast.
    void OnEnable() override;
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void TriggerEnemy(EnemyBodyCollider* enemy) override;

    // The blast's life: its sound, the hit window, the fade.
    engine::Sequence IELife();
    void TurnOff();
};

}  // namespace game
