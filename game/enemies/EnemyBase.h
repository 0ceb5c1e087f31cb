#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sequence/Sequence.h"
#include "game/core/PooledEnemy.h"
#include "game/enemies/EnemyScriptable.h"
#include "game/enemies/MonsterType.h"
#include "game/player/HumanBase.h"

namespace game {

class CanvasHealth;
class EnemyBodyCollider;
class EnemyController;

// Stats, health, damage intake, death and drops of every enemy and boss. The kinds' own classes
// derive from it; bosses use the two hooks and Dead.
class EnemyBase : public HumanBase, public PooledEnemy {
public:
    // Pickup pool tags by roll; see PickupForRoll.
    static constexpr float kPickupRollMax = 1000;
    static constexpr float kDelayDieSeconds = 2;  // real time: a ragdoll stays through a pause
    static constexpr float kFlashSeconds = 0.1f;

    const EnemyScriptable* enemyInfo = nullptr;
    float currentHealth = 0;
    MonsterType monsterType = MonsterType::Boss;
    const engine::Template* GemXp = nullptr;
    float currentMovementSpeed = 0;
    bool CanFly = false;
    bool isDead = false;
    bool IsShieldOn = false;  // while set, every hit is ignored
    EnemyController* enemyController = nullptr;
    engine::CapsuleCollider* cCollider = nullptr;
    engine::Transform* Body = nullptr;  // the hips
    CanvasHealth* canvasHealth = nullptr;
    engine::Material mTakeDamage = FlashMaterial();
    engine::Material mDefault;  // the body mesh's own, as authored, unless a template set it
    bool hasDefaultMaterial = false;
    engine::Transform* ShadownOb = nullptr;
    engine::SequenceHandle corUpMoveSpeed;
    EnemyBodyCollider* enemyBodyCollider = nullptr;

    float CurrentHealth() const { return currentHealth; }
    float CurrentMovementSpeed() const { return currentMovementSpeed; }
    bool IsDead() const { return isDead; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void BatchedPhysicsStep() override {}

    // The pools call this every time they hand the enemy out.
    void ResetForPool() override;

    // Bosses' hooks: the first sees the health before the hit, the second after it.
    virtual void UpdateHealthF() {}
    virtual void UpdateHealthUI(float /*currentHealth*/, float /*maxHealth*/) {}
    virtual void Dead(bool isDelay);

    void Init();
    void UpdateMaxHealth(int minutes);
    void UpdateHealth(float val);
    void SetTextDamage(float damage, const engine::Transform& pos, bool isCrits);
    void ChangeMaterial();
    void SetMaterial(const engine::Material& material);
    void SetHealthFull();
    void UpdateSpeed(float percent, float timeExits);
    void Stun(float inTime);
    void NuclearBomb();
    void DropItem();
    void Die(bool isDelay);
    void Showshadow(bool isShow);
    void SetBoxCollider(bool Enable);
    // Puts the enemy object where its ragdoll's hips lie, facing along the body, without moving
    // the ragdoll, so the stand-up clip starts from where the body fell.
    void ResetParentPos(bool isUp);

    // A hit reads as a white flash over the whole body part.
    static engine::Material FlashMaterial();
    // The item pool tag for a pickup roll from 0 to 1000, or null for no pickup.
    static const char* PickupForRoll(float r);
    // How the damage number reads: a whole number prints without decimals.
    static std::string DamageLabel(float damage);

    engine::Sequence IEChangeMaterial();
    engine::Sequence IESlowSpeed(float timeExits);
    engine::Sequence IEStun(float inTime);
    engine::Sequence IEDelayDie();

protected:
    // The kinds that leave at once: no ragdoll lingers for them.
    bool NeverWaitsBeforeVanishing() const;
    void Vanish();
};

}  // namespace game
