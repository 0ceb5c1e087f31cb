#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/core/Template.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {
class CharacterBase;
}

namespace game::content {

// The peasant the player steers:
//   Character             CharacterBase, PlayerController
//     Peasant_model       the moving body: rigidbody, capsule, animator, ragdoll switch, get-up
//       Root_M            hips of a rig of named bones, each a ragdoll part with a joint
//         ...             the mesh part "Peasant" (the shirt that flashes on hits) and the limbs
//       fx...             absorb, revive, level-up and dash effects
//     PickupBox           sphere trigger on layer 9 kept on the body
//     CanvasHP            the health bar over the character
const engine::Template& CharacterTemplate();

// A fresh character under `parent`, with its stats component.
CharacterBase* BuildCharacter(engine::Engine& e, engine::Transform* parent = nullptr);

// The character's clips: idle, run and attack loop or play on the animator; faceUp and faceDown
// are the stand-ups, each ending with the FinishGettingUp event.
struct CharacterClips {
    engine::AnimationClip idle, run, attack, faceUp, faceDown;
};
const CharacterClips& CharacterClipSet();

constexpr int kPickupLayer = 9;
// The character's body and bones, on a layer of their own: enemies meet it as any body, solid skill
// objects pass through it, and the boss fence stops it alone.
constexpr int kPlayerLayer = 12;

}  // namespace game::content
