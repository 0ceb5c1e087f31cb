#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/GroundWarning.h"

namespace game {

// Map 2's final boss. Three attacks on cooldowns that run only between attacks, the first
// ready one in reach winning: a dash straight ahead (reach 10), a leap that lands with a shock
// (reach 10) and a rain of 60 spears down a line ahead of it (reach 15). Ten seconds after it
// arrives it also lets loose the spear-rain hazard around the character.
class Spearman : public EnemyBase {
public:
    static constexpr float kRushReach = 10;
    static constexpr float kJumpReach = 10;
    static constexpr float kRainReach = 15;
    static constexpr float kRushCooldown = 13;
    static constexpr float kJumpCooldown = 15;
    static constexpr float kRainCooldown = 23;
    static constexpr float kPush = 3;  // what an attack adds to the others' cooldowns
    static constexpr int kRainRows = 20;
    static constexpr float kSpearHeight = 20;
    static constexpr float kSpearSpeed = 15;
    static constexpr float kSpearEventDelay = 10;
    static constexpr const char* kSpearPool = "SpearEnemy";

    engine::GameObject* SpearObSkin = nullptr;  // the spear shown in its hand
    GroundWarning* fxLine = nullptr;            // the strip of the dash and the leap
    engine::ParticleEffect* fxRush = nullptr;
    engine::ParticleEffect* fxWind = nullptr;
    float rushCooldown = 5;
    float spearRainCooldown = 15;
    engine::Rigidbody* rb = nullptr;
    float jumpCooldown = 10;
    EnemySkillDamage* SkillJumpAttack = nullptr;
    bool isRushing = false;
    bool isSkilling = false;
    GroundWarning* fxRainLine = nullptr;  // the strip the spears will fill
    // The dash's own attack object, out only while it dashes: the boss is kinematic then, and
    // a kinematic body's touch is no contact hit.
    engine::GameObject* rushHit = nullptr;
    engine::Transform* rootBone = nullptr;         // the animated model, put back on the boss each step
    const engine::Template* spearEvent = nullptr;  // the hazard it lets loose
    engine::Ref<engine::GameObject> spearEventOb;
    bool spearEventDue = false;  // started but not yet let loose
    int spearsDropped = 0;       // by its own rains, for the frame's costs and tests

    void Start() override;
    void OnEnable() override;
    void BatchedPhysicsStep() override;
    void Dead(bool isDelay) override;
    // The map's last fight shows its health in the HUD's boss bar.
    void UpdateHealthUI(float currentHealth, float maxHealth) override;

    void Rush();
    void JumpAttack();
    void DelaySkillTime();
    void SpawnSpear(const engine::Vec3& p);

    engine::Sequence IERush();
    engine::Sequence IEJump();
    engine::Sequence IEMuaGiao();
    engine::Sequence IESpearEvent();

private:
    engine::Animator* Anim() const;
    void ShowRushHit(bool on);
    void Flag(const char* name, bool on);
};

}  // namespace game
