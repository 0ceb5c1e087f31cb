#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/MonsterType.h"
#include "game/skills/SkillName.h"

namespace game {

class CharacterBase;
class EnemyBodyCollider;

// Everything a skill puts into the world to hurt enemies carries this or a subclass: it turns
// contact reports into hits on enemy bodies, rolls critical hits and offers knock-back, slows and
// timed retirement. The manager that fires the object fills in its damage and lifetime.
class SkillDamage : public engine::Component {
public:
    static constexpr float kDefaultDamagePeriod = 0.25f;
    // The snow field's slow: 70 % of the base speed for 4 s.
    static constexpr float kSnowSlowPercent = -0.3f;
    static constexpr float kSnowSlowSeconds = 4;

    float Damage = 0;    // one hit before the critical roll, boosts included
    float ExitTime = 0;  // the skill level's lifetime, for the skills that read it
    CharacterBase* characterBase = nullptr;
    engine::Vec3 scaleBase{1, 1, 1};  // the object's own scale when it was created
    engine::ParticleEffect* fx = nullptr;
    float timeDelay = 0;  // damage-over-time accumulator, one per object, not per enemy
    float timeDelayDamage = kDefaultDamagePeriod;
    SkillName skill = SkillName::None;  // whose hit this is, for the run's damage count

    float TimeDelayDamage() const { return timeDelayDamage; }
    void SetTimeDelayDamage(float seconds) { timeDelayDamage = seconds; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider* other) override;

    // Hooks for an enemy body reported by a collision, a trigger entry or a trigger stay.
    virtual void ColliderEnemy(EnemyBodyCollider* enemy);
    virtual void TriggerStayEnemy(EnemyBodyCollider* enemy);
    virtual void TriggerEnemy(EnemyBodyCollider* enemy);
    // Switches the object off (back to its pool) after that many seconds of game time.
    virtual engine::Sequence IEDeactive(float seconds);

    // One hit: the critical roll, then the enemy's TakeDamage with a whole number.
    void DamagedEnemy(EnemyBodyCollider* enemy);
    float GetDamageCrit() const;
    // Knock-back along the line from this object to the enemy body; the heavy kinds stand firm.
    void ForceFunction(EnemyBodyCollider* enemy, float Force);
    // The same with a lift of 0.7 × Force.
    void ForceUpFunction(EnemyBodyCollider* enemy, float Force);
    // Scale from the base scale and the character's range bonus; never compounds.
    void SkillRange();
    // Slows the enemy to (1 + percent) of its base speed for that many seconds.
    void SlowEnemy(EnemyBodyCollider* enemy, float percent, float seconds);

    // A roll from 0 to 100 is critical at or below the character's chance in percent.
    static bool IsCritical(float roll, float critRate) { return roll <= critRate; }
    // What one hit deals: the critical value is Damage × (2 + bonus); always truncated to whole.
    static float HitValue(float damage, bool critical, float critDamageBoost);
    // Bosses, chickens, barrel rollers and shield bearers are never knocked back.
    static bool IgnoresKnockBack(MonsterType type);
    // The enemy body on the collider's own object, if that object is active.
    static EnemyBodyCollider* ActiveEnemyOf(const engine::GameObject* go);

private:
    bool KnockDirection(EnemyBodyCollider* enemy, engine::Vec3& direction) const;
    static void PushParts(EnemyBodyCollider* enemy, const engine::Vec3& change);
};

}  // namespace game
