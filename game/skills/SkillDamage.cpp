/*
 * Turns physics contacts with enemy bodies into damage, knock-back and slows. Trigger entries,
 * collisions and trigger stays each reach a virtual hook; the default entry and collision hooks go
 * straight to DamagedEnemy, which rolls the critical, hits the enemy and reports the health lost
 * to the run. The two knock-back methods share KnockDirection and PushParts. Damage, skill and
 * characterBase should be filled in before the first contact; without a character its bonuses
 * count as 0.
 */
#include "game/skills/SkillDamage.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/InGameData.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/player/CharacterBase.h"

namespace game {

namespace {
constexpr float kMinKnockDistance = 0.00001f;
constexpr float kKnockUpShare = 0.7f;
}  // namespace

void SkillDamage::Awake() {
    scaleBase = transform()->localScale();
}

EnemyBodyCollider* SkillDamage::ActiveEnemyOf(const engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return nullptr;
    return go->GetComponent<EnemyBodyCollider>();
}

void SkillDamage::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (EnemyBodyCollider* enemy = ActiveEnemyOf(other->gameObject)) TriggerEnemy(enemy);
}

void SkillDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (EnemyBodyCollider* enemy = ActiveEnemyOf(collision.gameObject)) ColliderEnemy(enemy);
}

void SkillDamage::OnTriggerStay(engine::Collider* other) {
    if (!other) return;
    // An inactive body still ticks: only the entries look at whether it is active.
    EnemyBodyCollider* enemy = other->gameObject->GetComponent<EnemyBodyCollider>();
    if (!enemy) return;
    // Each enemy inside adds a step to the same accumulator, and the one whose report passes the
    // limit takes the hit. With a limit of 0.25 s and steps of 0.02 s that is the 13th report
    // (0.26). The excess is dropped at the reset.
    timeDelay += engine().time.fixedDeltaTime;
    // This hook runs on every report, whether or not the timed damage is due.
    TriggerStayEnemy(enemy);
    if (timeDelay > timeDelayDamage) {
        DamagedEnemy(enemy);
        timeDelay = 0;
    }
}

void SkillDamage::ColliderEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
}
void SkillDamage::TriggerStayEnemy(EnemyBodyCollider* /*enemy*/) {}
void SkillDamage::TriggerEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
}

engine::Sequence SkillDamage::IEDeactive(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    gameObject->SetActive(false);
}

// For example, damage 55 with a bonus of 0.1 gives a critical value of 115.5, truncated to 115.
float SkillDamage::HitValue(float damage, bool critical, float critDamageBoost) {
    const float value = critical ? damage * (2 + critDamageBoost) : damage;
    return std::trunc(value);
}

float SkillDamage::GetDamageCrit() const {
    const float bonus = characterBase ? characterBase->GetCritDamageBoost() : 0;
    return Damage * (2 + bonus);
}

void SkillDamage::DamagedEnemy(EnemyBodyCollider* enemy) {
    if (!enemy) return;
    const float roll = engine().random.Range(0.0f, 100.0f);
    const float rate = characterBase ? characterBase->GetCritRate() : 0;
    const bool critical = IsCritical(roll, rate);
    const float value = critical ? GetDamageCrit() : Damage;
    // The enemy reads the flag for its damage number, so it is set before the damage arrives.
    enemy->IsCrits = critical;
    // The run counts the health each skill takes away; hits on the dead and the shielded take none.
    EnemyBase* target = enemy->enemyBase;
    // The target's state is read before TakeDamage, since the hit itself may change it.
    const bool counts = target && !target->isDead && !target->IsShieldOn;
    const float before = counts ? target->currentHealth : 0;
    enemy->TakeDamage(std::trunc(value));
    // Health below zero counts as zero, so overkill is left out: a hit of 50 on an enemy with 30
    // health left adds at most 30.
    if (counts)
        if (GameController* gc = GameController::CachedInstance(); gc && gc->inGameData)
            gc->inGameData->SkillHit(skill, before - std::max(target->currentHealth, 0.0f));
}

bool SkillDamage::IgnoresKnockBack(MonsterType type) {
    return type == MonsterType::Boss || type == MonsterType::Chicken || type == MonsterType::BarrelRoller ||
           type == MonsterType::ShieldBearer;
}

bool SkillDamage::KnockDirection(EnemyBodyCollider* enemy, engine::Vec3& direction) const {
    if (!enemy) return false;
    if (enemy->enemyBase && IgnoresKnockBack(enemy->enemyBase->monsterType)) return false;
    // The heavy kinds have already returned, so this does not turn them into ragdolls. For the
    // others the ragdoll has to be on before PushParts sets velocities.
    if (enemy->enemyAnimator) enemy->enemyAnimator->EnableRagdoll();
    const engine::Rigidbody* body = enemy->GetComponent<engine::Rigidbody>();
    const engine::Vec3 to = body ? body->position() : enemy->transform()->position();
    const engine::Vec3 d = to - transform()->position();
    const float len = glm::length(d);
    // An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). When the two positions all but
    // coincide there is no usable direction, and the zero vector avoids a division by almost
    // nothing; ForceUpFunction still lifts in that case.
    direction = len < kMinKnockDistance ? engine::Vec3(0) : d / len;
    return true;
}

void SkillDamage::PushParts(EnemyBodyCollider* enemy, const engine::Vec3& change) {
    // The parts left the animation a moment ago and the physics takes them up at its next step,
    // when an impulse would already be lost; a velocity set now is carried into that step.
    for (engine::Rigidbody* part : enemy->ListRbPart)
        if (part) part->SetVelocity(part->velocity() + change);
}

void SkillDamage::ForceFunction(EnemyBodyCollider* enemy, float Force) {
    engine::Vec3 dir;
    if (KnockDirection(enemy, dir)) PushParts(enemy, dir * Force);
}

void SkillDamage::ForceUpFunction(EnemyBodyCollider* enemy, float Force) {
    engine::Vec3 dir;
    // The direction's own height is replaced, so the lift does not depend on which of the two
    // stands higher: a Force of 10 always lifts by 7.
    if (KnockDirection(enemy, dir)) PushParts(enemy, {dir.x * Force, kKnockUpShare * Force, dir.z * Force});
}

void SkillDamage::SkillRange() {
    const float range = characterBase ? characterBase->GetSkillRange() : 0;
    // Starting from scaleBase keeps a reused object from growing: base 2 with a range of 0.25
    // gives 2.5 every time.
    transform()->SetLocalScale(scaleBase + scaleBase * range);
}

void SkillDamage::SlowEnemy(EnemyBodyCollider* enemy, float percent, float seconds) {
    if (enemy && enemy->enemyBase) enemy->enemyBase->UpdateSpeed(percent, seconds);
}

}  // namespace game
