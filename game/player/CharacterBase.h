#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "game/meta/AbilityName.h"
#include "game/meta/PlayerData.h"
#include "game/player/HumanBase.h"

namespace game {

class CharacterBodyCollider;
class PlayerController;

// The player character's state: health and its bar, experience and level, the boosts that
// passives and permanent abilities give, damage intake, death and revive, the dash, and the
// nearest-enemy search the skills aim with. Everything else reaches it through
// GameController.characterBase.
class CharacterBase : public HumanBase {
public:
    static constexpr float kSearchInterval = 0.3f;
    static constexpr float kNearRange = 15;     // enemies this close are skill targets
    static constexpr float kKeepRange = 24;     // enemies further away are switched off
    static constexpr float kDashFactor = 4;
    static constexpr float kDashTime = 0.3f;
    static constexpr float kDashCooldown = 3;
    static constexpr float kOfferDelay = 0.9f;  // real seconds from the level-up to the card offer
    static constexpr int kLevel50Achievement = 5;
    static constexpr int kReviveAchievement = 4;

    int32_t Level = 1;
    int32_t ExperienceNeed = 7;
    float CurrentExp = 0;
    float currentMovementSpeed = 0;
    float currentHealth = 0;
    float currentMaxHealth = 0;
    float DMGBoost = 0;
    float CritRate = 1;  // percent points
    float CritDamageBoost = 0;
    float SkillCooldown = 0;
    float ExpBoost = 0;
    float Dodge = 0;   // chance 0..1 that a hit is ignored
    float Absorb = 0;  // fraction of maximum health healed per kill
    float SkillRange = 0;
    float RecoverHpWhenLevelUp = 0;
    bool IsShieldOn = false;
    bool CanRevive = false;
    float ShieldReduce = 0.5f;
    float PickupRange = 1.5f;
    engine::Transform* Target = nullptr;      // the skills' aim
    engine::Transform* playerSelf = nullptr;  // the moving body
    engine::Image* UIHP = nullptr;
    engine::GameObject* CanvansHP = nullptr;
    engine::SphereCollider* PickupBox = nullptr;
    engine::ParticleEffect* fxAbsort = nullptr;
    engine::ParticleEffect* fxRevive = nullptr;
    engine::ParticleEffect* fxUpLevel = nullptr;
    engine::ParticleEffect* fxLuot = nullptr;
    CharacterBodyCollider* bodyCollider = nullptr;
    engine::Rigidbody* rb = nullptr;
    bool isDie = false;  // the revive screen's revive has been used
    PlayerData* playerData = nullptr;
    float timeDelay = kSearchInterval;
    bool Checking = false;  // a level-up is offered and not yet applied
    bool CanDash = true;
    // For practice and tests: hits still flash and show their numbers but take no health.
    bool invulnerable = false;

    bool IsDie() const { return isDie; }
    void SetIsDie(bool v) { isDie = v; }
    engine::Transform* PlayerSelf() const { return playerSelf; }

    void Awake() override;
    // Registers with the batch service, then reads the profile (InitBase).
    void Start() override;
    // The nearest-enemy search, after the frame's other updates.
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitBase();

    void UpdateExp(int Exp);
    void CheckLevel();
    void UpLevel();

    // Returns the health the hit took (none when dodged, shielded or held off).
    float TakeDamage(float damage);
    void UpdateHealth(float value);
    void UpdateHealthWithAbsorb();
    void ShieldOn(bool isOn, float shieldReduce);

    void DeadState(bool isDead);
    void Revive();
    void Dead();
    void Dash();

    float GetSkillRange() const;
    float GetSkillCooldown() const;
    float GetDamageBoost() const;
    float GetCritRate() const;
    float GetCritDamageBoost() const;
    float GetExpBoost() const;
    float GetSpeed();

    void FindNearestTarget();
    void UpdateNearestTarget();

    // The increase of ExperienceNeed at the level-up that reaches `newLevel`.
    static int32_t ExperienceStep(int32_t newLevel);

private:
    float AbilityValue(AbilityName name) const;
    void ChangeMaterial();
    void SetHealthBar();
    PlayerController* Controller() const;
    engine::Sequence IEChangeMaterial();
    engine::Sequence IEShowCardReward();
    engine::Sequence IEDash(float speed);
};

}  // namespace game
