#pragma once
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/MonsterType.h"

namespace game::content {

// Names of the enemy rig's bones. The hips carry the ragdoll and stand-ups pivot on them.
namespace enemybones {
constexpr const char* kHips = "Root_M";
constexpr const char* kSpine = "Spine_M";
constexpr const char* kHead = "Head_M";
constexpr const char* kShoulderL = "Shoulder_L";
constexpr const char* kShoulderR = "Shoulder_R";
constexpr const char* kElbowL = "Elbow_L";
constexpr const char* kElbowR = "Elbow_R";
constexpr const char* kHipL = "Hip_L";
constexpr const char* kHipR = "Hip_R";
constexpr const char* kKneeL = "Knee_L";
constexpr const char* kKneeR = "Knee_R";
// The chicken's own.
constexpr const char* kWingL = "Wing_L";
constexpr const char* kWingR = "Wing_R";
constexpr const char* kLegL = "Leg_L";
constexpr const char* kLegR = "Leg_R";
}  // namespace enemybones

// An enemy object, from the root down:
//   <Kind>           Rigidbody, CapsuleCollider, NormalEnemy (BarrelEnemy, NinjaEnemy and
//                    ShieldBearer for those kinds), EnemyController, EnemyAnimator,
//                    EnemyBodyCollider, EnemyDamage, Monster; the ninja's ShootPos
//     Model          Animator (Idle, Run, "Attaking", "faceUp", "faceDown"), AnimGettingUp,
//                    AnimSkill on armed kinds; uniformly scaled to the kind's size
//       Root_M ...   the rig; every part bone has a kinematic Rigidbody, a collider that is off
//                    while upright, and a CharacterJoint to its parent part
//     ShortShadow    the blob shadow
//     CanvasHealth   the world health bar, on the tougher kinds
// The body mesh part "Peasant" hangs under the spine (the chicken has none). The barrel roller
// is a rolling barrel instead of a rig (SpecialEnemyTemplates.h).

// The template of an ordinary kind, named after it; null for Boss.
const engine::Template* EnemyTemplate(MonsterType type);

// The layer of an enemy's ragdoll parts: it meets all that the enemy's own layer meets except
// the skill hit objects, whose triggers only ever act on an enemy's body (its root), so a crowd
// of fallen enemies costs them no pairs.
constexpr int kRagdollLayer = 15;
// The dead's ragdoll parts (EnemyBodyCollider::kFallenLayer) meet the ground and each other alone.
void SetupFallenLayer(engine::Engine& e);

// A minimal experience gem; its pickup comes with the pickups' rules.
const engine::Template& GemTemplate();
// The puffs a dying enemy leaves: "Die" for everyone, "DieChicken" (feathers) for chickens too.
const engine::Template& DieEffectTemplate();
const engine::Template& DieChickenEffectTemplate();
// Floating damage numbers, plain and critical.
const engine::Template& DamageTextTemplate();
const engine::Template& DamageCritsTextTemplate();

// Records for ObjectPool::EnemyPools: one per kind, tagged with the kind's name. For a map
// number (1 to 3) only the kinds its waves send get full pools; the others keep one enemy, so
// the tag still exists and the pool grows on demand. 0 sizes every kind for any map.
std::vector<ObjectPool::Pool> EnemyPoolRecords(int mapNumber = 0);
// Records for ObjectPool::FxPools: "Die" and "DieChicken".
std::vector<ObjectPool::Pool> EnemyEffectRecords();
// Records for ObjectPool::ItemsPools: "DamageText" and "DamageCritsText".
std::vector<ObjectPool::Pool> DamageNumberRecords();

// The clips every humanoid kind shares (the rig is the same; builds differ in size and parts).
struct EnemyClips {
    engine::AnimationClip idle, run, attack, faceUp, faceDown;
};
const EnemyClips& HumanoidClips();
const EnemyClips& ChickenClips();

// Event names the clips fire.
constexpr const char* kAttackHitEvent = "Attack";
constexpr const char* kAttackEndEvent = "EndAttack";
constexpr const char* kFinishGettingUpEvent = "FinishGettingUp";

}  // namespace game::content
