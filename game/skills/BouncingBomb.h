#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

// The rolling bomb. While its 2 s fuse burns, every enemy it bumps into takes a hit and is thrown
// back; then it blows up, and every enemy within its explosion sphere takes one hit of the
// explosion's own damage.
class BouncingBomb : public SkillDamage {
public:
    static constexpr const char* kBlastFx = "Bom";
    static constexpr float kPush = 10;
    static constexpr float kSpin = 200;
    static constexpr float kFuseSeconds = 2;
    static constexpr float kKnockBack = 15;

    float damage2 = 0;                                 // the explosion's damage, not boosted
    engine::SphereCollider* sphereCollider = nullptr;  // the explosion's reach
    engine::Rigidbody* rb = nullptr;

    void Awake() override;
    // Lights the fuse with the explosion sphere closed.
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void ColliderEnemy(EnemyBodyCollider* enemy) override;

    // The push: away from the character's target, along the ground, with a spin.
    void StartSkill2();
    engine::Sequence IEFuse();
    // The blast: its effect and sound, and one hit of damage2 for every enemy in the sphere.
    void EndSkill();
    // The enemies the blast reaches (each once, however many of its colliders are inside).
    std::vector<EnemyBodyCollider*> EnemiesInBlast() const;

    bool exploded = false;  // this fuse has gone off

private:
    bool burning_ = false;
};

}  // namespace game
