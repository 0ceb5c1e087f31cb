#pragma once
#include <vector>

#include "engine/core/Template.h"
#include "game/skills/SkillPools.h"

namespace engine {
class Engine;
}

namespace game {
class CharacterBase;
class SkillController;
}  // namespace game

namespace game::content {

// The layer of the skills' hit objects: it meets the enemies' bodies (layer 0) but not the ground,
// the pickup sphere, the character, nor other hit objects.
constexpr int kSkillLayer = 10;
void SetupSkillLayer(engine::Engine& e);

// Pooled hit objects, each built switched off (so pooling them plays no sound):
//   Blade      kinematic trigger box, Blade; "Model" (the knife), "Glint" (its trail)
//   Shuriken   kinematic trigger sphere, Shuriken; "Model" (the star, spinning by ShurikenRotate)
const engine::Template& KnifeTemplate();
const engine::Template& ShurikenTemplate();

// Records for SkillPools: "Blade", "Shuriken", the travelling skills' and the area skills' pools.
std::vector<SkillPools::Pool> SkillPoolRecords();

// The run's skill pool object "SkillPools" with its records; it fills before its first frame.
SkillPools* BuildSkillPools(engine::Engine& e);

// The character's loadout, on the character built by BuildCharacter:
//   Character          + SkillController
//     Peasant_model
//       ...bones       the attachments "Blade", "Shuriken", "Nova", "Rock" (Skins), hidden until owned
//     Skills           kept one unit above the body every physics step (FollowPlayer), so all
//                      that is fired starts at chest height
//       M_Blade        M_Blade (Blade)
//       M_Shuriken     M_Shuriken (Shuriken)
//       M_Nova         M_Nova (Nova); its ring "Nova" is the SkillOb
//       M_Rock         M_Rock (RockFlyAround); six "Rock" children
//       ...        the travelling skills' managers (AttachProjectileSkills)
//       ...        the area skills' managers (AttachAreaSkills)
SkillController* AttachSkills(engine::Engine& e, CharacterBase* character);

// Radius of the nova's blast sphere at scale 1.
constexpr float kNovaRadius = 3.5f;
constexpr int kRockCount = 6;

}  // namespace game::content
