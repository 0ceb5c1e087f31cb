#pragma once
#include "engine/core/Template.h"

namespace game {
class SpawnEventWave;
}

namespace game::content {

// The event attacks' objects. Every hazard ends itself: a slash after its sweep, a bomb rain
// after its last bomb, a bomb a moment after it bursts.
//
//   SlashEz        SlashEvent; "fxLine" (the warning strip along the 70-unit path, off until
//                  played) and "Bullet": a wide blade on a kinematic body that hurts once.
//   Slash2         the same path; its bullet carries a GroupEnemyEvent, a wall of six blades.
//   ShurikenSweep  the same path, ten units wide; its bullet carries a GaQuay of four
//                  shurikens spreading out as they cross.
//   ChickenBoom    the falling chicken bomb; "fxImpact" is its burst with a blast zone
//                  (ExploceEffect) that wakes on landing.
//   MuaBoom        the bomb rain; `bom` is RainBomb: a bomb that bursts (BombFuse) on landing.
//   GaXoay         a roaming ring of four bomb-carrying chickens (BoomEnemy).
//   skillTron      the pooled landing marker: a blinking ground ring whose disc fills up over
//                  the two seconds of a fall.
const engine::Template& SlashEzTemplate();
const engine::Template& Slash2Template();
const engine::Template& ShurikenSweepTemplate();
const engine::Template& ChickenBoomTemplate();
const engine::Template& MuaBoomTemplate();
const engine::Template& RainBombTemplate();
const engine::Template& GaXoayTemplate();
const engine::Template& LandingMarkerTemplate();

// Hands the event-wave runner its five templates.
void SetEventTemplates(SpawnEventWave& events);

// Authored damage of the hazards (docs/balance.md explains them).
struct HazardDamage {
    float chickenBombHit = 15;  // a falling chicken bomb striking the character's body
    int chickenBombBlast = 15;  // its landing blast, radius 2
    float slash = 10;           // the simple slash
    float slashWallBlade = 3;   // each of the six blades of the second slash
    float shuriken = 5;         // each shuriken of the shuriken sweep
    float boomChicken = 10;     // each chicken of the roaming ring
};
const HazardDamage& HazardDamages();

}  // namespace game::content
