#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

// A tornado: it wanders off in a random ground direction, spinning, and throws up every enemy it
// runs into; after 5.5 s it blows apart.
class Cyclone : public SkillDamage {
public:
    static constexpr float kTravel = 50;  // along its direction, over 5 × duration
    static constexpr float kTravelTimeFactor = 5;
    static constexpr float kSpinDegrees = 200;  // per second
    static constexpr float kEndFxHeight = 2;
    static constexpr float kKnockUp = 5;

    float duration = 5;
    engine::Rigidbody* rb = nullptr;
    engine::ParticleEffect* fxDestroy = nullptr;
    engine::SequenceHandle corDeactive;  // the running retirement
    engine::Vec3 direction{0, 0, 1};     // of the current trip

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void ColliderEnemy(EnemyBodyCollider* enemy) override;

    // Sets it off from where it stands: sound, direction, travel, spin and retirement.
    void StartSkill2();
    engine::Sequence IEDeactive(float seconds) override;
};

}  // namespace game
