#pragma once
#include <vector>

#include "engine/core/Template.h"
#include "game/skills/SkillPools.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {
class SkillController;
}

namespace game::content {

// Solid hit objects (the tornado) sit on their own layer: they shove and meet the enemies, but
// pass through the character, the ground, the pickups and the other hit objects.
constexpr int kSolidSkillLayer = 13;
void SetupSolidSkillLayer(engine::Engine& e);

// Reach of each area at scale 1, in world units: what is drawn on the ground is this wide.
constexpr float kShieldRadius = 1.5f;
constexpr float kSnowRadius = 4.5f;
constexpr float kVortexRadius = 1.8f;
constexpr float kFirePatchRadius = 0.9f;
constexpr float kTornadoRadius = 0.7f;
constexpr float kTornadoHeight = 3;
constexpr float kBlackHoleRadius = 3.5f;

// Pooled hit objects, each built switched off:
//   WhirlingBlade  kinematic trigger sphere on the ground, WhirlingBlade; "Disc" (its reach),
//                  "Blade" arms with glowing tips, more arms from level 3
//   FootFire       kinematic trigger sphere on the ground, FootFire; "Scorch" (its reach), flames
//   Cyclone        kinematic solid capsule, Cyclone; the funnel, its dust ring, "Blowout" (fxDestroy)
//   BlackHole      kinematic trigger sphere one unit up, BlackHole; "Swirl" (fx: the core, its rings
//                  and "Reach" on the ground), "Burst" (EndSkillFx)
const engine::Template& VortexTemplate();
const engine::Template& FirePatchTemplate();
const engine::Template& TornadoTemplate();
const engine::Template& BlackHoleTemplate();

// Records for SkillPools: "WhirlingBlade", "FootFire", "Cyclone" and "BlackHole".
std::vector<SkillPools::Pool> AreaSkillPoolRecords();

// The area skills' managers under the loadout's `skills` parent, and what the character wears for
// each (added to the controller's Skins):
//   M_Shield        M_Shield (Shield) with its trigger sphere; "Bubble" is its fx
//   M_Snowstorm     M_Snowstorm (Snowstorm); its field "Snowstorm" is the SkillOb
//   M_WhirlingBlade M_WhirlingBlade (WhirlingBlade); "VortexSize", the vortex's reference, is the SkillOb
//   M_FootFire      M_FootFire (FootFire); "Embers" at the feet is its fx and its SkillOb
//   M_Cyclone       M_Cyclone (Cyclone)
//   M_BlackHole     M_BlackHole (BlackHole)
// `body` is the character's moving body, whose bones carry the attachments.
void AttachAreaSkills(engine::Engine& e, engine::Transform* skills, engine::Transform* body,
                      SkillController* controller);

}  // namespace game::content
