#pragma once
#include <vector>

#include "engine/core/Template.h"
#include "game/skills/SkillPools.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game::content {

// The layer of the hit objects that fall, bounce and roll on the ground (casks, the ball, the
// bomb): it meets the ground and the enemies' bodies, but not the pickup sphere nor other hit
// objects.
constexpr int kSkillBodyLayer = 11;
void SetupSkillBodyLayer(engine::Engine& e);

// The stone snakes' layer: they are the one solid hit object that moves itself, so they shove
// the character when they crawl into it, as on the skill layer, which the character does not
// meet (nothing there reacts to it). Otherwise it meets what the skill layer meets.
constexpr int kSnakeLayer = 18;

// Pooled hit objects of the travelling skills, each built switched off:
//   LightningString  kinematic trigger box at the struck enemy, LightningString; "Flash" sparks
//   LightningBolt    LineBolt + LightningBolt, the jagged line between two links
//   Barrel           free body without gravity, solid box and the (closed) explosion sphere;
//                    "Model" the red-banded cask with its burning fuse and smoke trail
//   Boulder          free body without gravity, solid sphere; "Model" a small yellow-banded keg
//                    trailing fire
//   BouncingBall     free ball under gravity; "Model" a glowing magenta ball with a pink trail,
//                    "Bounce" its ground puff, "Burst" its end
//   SnakeRelease     free solid box without gravity, crawling on the ground; "Head" (spinning) and six body
//                    segments (SnakeFollow) that leave for the world when the snake first comes out
const engine::Template& LightningStrikeTemplate();
const engine::Template& LightningBoltTemplate();
const engine::Template& BarrelTemplate();
const engine::Template& BoulderTemplate();
const engine::Template& BouncingBallTemplate();
const engine::Template& SnakeTemplate();

// Records for SkillPools: "LightningString", "LightningBolt", "Barrel", "Boulder",
// "BouncingBall", "SnakeRelease".
std::vector<SkillPools::Pool> ProjectileSkillPoolRecords();

// The managers of the travelling skills under the loadout's "Skills":
//   M_Bomerang        M_Bomerang (Boomerang); four "Bomerang" children, Index 0 to 3 (forward,
//                     right, left, back), each a trigger with its spinning "bomerang" look
//   M_LightningString M_LightningString (LightningString)
//   M_Barrel          M_Barrel (Barrel)
//   M_BoulderCrush    M_BoulderCrush (BoulderCrush)
//   M_BouncingBall    M_BouncingBall (BouncingBall)
//   M_BouncingBomb    M_BouncingBomb (BouncingBomb); its SkillOb "BouncingBomb" rolls in the
//                     world, so it is made at the scene root, not under the moving loadout
//   M_SnakeRelease    M_SnakeRelease (SnakeRelease)
void AttachProjectileSkills(engine::Engine& e, engine::Transform* skills);

}  // namespace game::content
