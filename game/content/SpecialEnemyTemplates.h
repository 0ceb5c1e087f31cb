#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/RigKit.h"
#include "game/core/ObjectPool.h"

// The looks and attack objects of the three kinds with attacks of their own: the rolling barrel,
// the ninja's shuriken and the shield bearer's ram.
namespace game::content {

// The barrel roller's body, without its enemy components:
//   BarrelRoller     Rigidbody, CapsuleCollider lying across the way it rolls
//     Model          Animator (Run rolls, Idle, "Attaking", "faceUp", "faceDown"), AnimGettingUp
//       Root_M       the barrel itself, turning about its own axis; its part body is never let go
//         Peasant    the staves' belly (the part that flashes), ends, hoops, lids, paint, fuse
//     ShortShadow
engine::GameObject* BuildBarrelBody(engine::Transform* parent);
// The barrel's radius at its belly; it rolls on it.
constexpr float kBarrelRadius = 0.48f;

// The ninja's throwing hand, under its root: the throws aim along the way the ninja faces.
engine::Transform* AddNinjaShootPos(engine::GameObject* root);
// A thrown shuriken before the ninja's scale of 5: a flat star spinning on itself with a short
// red trail, its trigger sphere a ShurikenNinja.
const engine::Template& NinjaShurikenTemplate();

// The shield bearer's ram hits with this: a box in front of the shield, off until the ram's hit
// frame. Its damage is the kind's.
engine::GameObject* ShieldRamHitbox(const rig::Rig& r, const rig::KindLook& k);
// The humanoid clips with the ram as the attack; the ram clip ends with "EndAttack".
const EnemyClips& ShieldBearerClips();

// The barrel's blast, shown from the item pool where a barrel blew up: a trigger sphere that is a
// BarrelSkill, with a shock ring on the ground.
const engine::Template& ExploceTemplate();
constexpr float kExploceRadius = 1.2f;
// Records for ObjectPool::ItemsPools: "Exploce".
std::vector<ObjectPool::Pool> SpecialEnemyItemRecords();

}  // namespace game::content
