/*
 * Builds the ordinary enemies, the effects and damage numbers they leave, and the pool records
 * that say how many of each to keep ready. EnemyTemplate hands out a template whose build function
 * runs later and picks one of three builders: humanoid, chicken or barrel. Each builder makes the
 * body first and ends in AddEnemyComponents, where the order of the components matters. Clips,
 * looks and templates are function statics, made on first use and kept for the whole process, so
 * animators, templates and pool records can hold plain pointers to them. Objects are created in
 * the current engine, so one must exist before a build function runs.
 */
#include "game/content/EnemyTemplates.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "game/content/ArenaGround.h"
#include "game/content/EnemyKinds.h"
#include "game/content/PickupTemplates.h"
#include "game/content/RigKit.h"
#include "game/content/SpecialEnemyTemplates.h"
#include "game/enemies/AnimGettingUp.h"
#include "game/enemies/AnimSkill.h"
#include "game/enemies/AnimSkillShield.h"
#include "game/enemies/BarrelEnemy.h"
#include "game/enemies/CanvasHealth.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/Monster.h"
#include "game/enemies/NinjaEnemy.h"
#include "game/enemies/NormalEnemy.h"
#include "game/enemies/ShieldBearer.h"

namespace game::content {

namespace {

using namespace rig;
using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using engine::math::Euler;
namespace b = enemybones;

// The current engine is dereferenced unchecked, so call this only while an engine is running. Puff
// and Number reach it when their template is built, not when the template is defined.
engine::Engine& E() {
    return *engine::Engine::Current();
}

// Each clip is a handful of poses pinned to times by Key. A pose starts as a copy of another and
// changes a few joints, so an edit to a base pose such as rest or stance also moves the poses
// copied from it. Angles are in degrees. The result is shared by the humanoid kinds that have no
// clips of their own.
EnemyClips MakeHumanoidClips() {
    EnemyClips c;
    const HumanPose rest;

    // The first and last keys hold the same pose, so the loop closes without a jump; the breath
    // peaks halfway, at 1.25 of 2.5 seconds.
    c.idle = engine::AnimationClip("Idle", 2.5f, true);
    HumanPose breathe = rest;
    breathe.hipsY = kHipHeight - 0.012f;
    breathe.spine = {3, 0, 0};
    // The head turns back by the same 3 degrees that the spine leans forward.
    breathe.head = {-3, 0, 0};
    breathe.shoulderL = {-4, 0, -8};
    breathe.shoulderR = {-4, 0, 8};
    breathe.elbowL = breathe.elbowR = {-16, 0, 0};
    Key(c.idle, 0, rest);
    Key(c.idle, 1.25f, breathe);
    Key(c.idle, 2.5f, rest);

    c.run = engine::AnimationClip("Run", 0.6f, true);
    HumanPose stride;  // left foot forward, right leg pushing off behind
    // Signs used in all these poses: a positive pitch leans the trunk forward, but a hanging limb
    // swings forward on a negative one. So hipL at -35 puts the left leg in front and hipR at 30
    // the right one behind, and each arm swings against the leg of its own side. Knees bend on
    // positive angles, elbows on negative ones.
    stride.hipsY = kHipHeight - 0.03f;
    stride.body = {8, 0, 0};
    stride.hipL = {-35, 0, 0};
    stride.kneeL = {10, 0, 0};
    stride.hipR = {30, 0, 0};
    stride.kneeR = {45, 0, 0};
    stride.shoulderL = {30, 0, -6};
    stride.shoulderR = {-30, 0, 6};
    stride.elbowL = stride.elbowR = {-60, 0, 0};
    HumanPose pass;  // legs under the body, the back one swinging through bent
    pass.hipsY = kHipHeight + 0.02f;
    pass.body = {8, 0, 0};
    pass.kneeL = {15, 0, 0};
    pass.kneeR = {70, 0, 0};
    pass.elbowL = pass.elbowR = {-60, 0, 0};
    // One cycle is two steps of 0.3 seconds. The second step is the first one mirrored, so only
    // two poses need tuning, and the key at 0.6 repeats the one at 0 to close the loop.
    Key(c.run, 0, stride);
    Key(c.run, 0.15f, pass);
    Key(c.run, 0.3f, Mirror(stride));
    Key(c.run, 0.45f, Mirror(pass));
    Key(c.run, 0.6f, stride);

    // An overhead swing with the right arm; the hit lands as the arm comes down in front.
    c.attack = engine::AnimationClip("Attaking", 0.7f, false);
    // The swing starts and ends in this stance. The other three poses change only the arms and the
    // spine, so the legs stay planted through the whole attack.
    HumanPose stance;
    stance.hipsY = kHipHeight - 0.04f;
    stance.body = {5, 0, 0};
    stance.hipL = {-15, 0, 0};
    stance.hipR = {12, 0, 0};
    stance.kneeL = {10, 0, 0};
    stance.kneeR = {15, 0, 0};
    stance.shoulderL = {-10, 0, -6};
    stance.shoulderR = {-20, 0, 6};
    stance.elbowL = stance.elbowR = {-30, 0, 0};
    // The right arm goes up to -160 and comes down through -50 to -25, while the spine bends back
    // 8 degrees and then 18 forward to put weight behind the blow.
    HumanPose windUp = stance;
    windUp.shoulderR = {-160, 0, 10};
    windUp.shoulderL = {-30, 0, -10};
    windUp.spine = {-8, 0, 0};
    HumanPose strike = stance;
    strike.shoulderR = {-50, 0, 0};
    strike.elbowR = {-5, 0, 0};
    strike.spine = {18, 0, 0};
    HumanPose follow = stance;
    follow.shoulderR = {-25, 0, 5};
    follow.spine = {10, 0, 0};
    Key(c.attack, 0, stance);
    Key(c.attack, 0.25f, windUp);
    Key(c.attack, 0.4f, strike);
    Key(c.attack, 0.55f, follow);
    Key(c.attack, 0.7f, stance);
    // The hit comes 0.02 seconds before the strike key at 0.4, when the arm is nearly down. The
    // end event at 0.6 must stay inside the clip's 0.7 seconds, before the animator leaves the
    // state at the end of the clip. Move both events along if the keys are retimed.
    c.attack.AddEvent(0.38f, kAttackHitEvent).AddEvent(0.6f, kAttackEndEvent);

    // From the back: sit up, pull the feet in, rise over them. The hips start a little behind
    // the enemy's origin so the feet stay where they are planted.
    c.faceUp = engine::AnimationClip(EnemyAnimator::faceUpAnimName, 2.0f, false);
    // A body pitch of -90 lays the figure on its back, so the hips drop to 0.14, just above the
    // ground. hipsZ stays at -0.3 while the enemy sits and tucks, eases to -0.2 in the crouch and
    // ends at the rest pose's value.
    HumanPose onBack = rest;
    onBack.hipsY = 0.14f;
    onBack.hipsZ = -0.3f;
    onBack.body = {-90, 0, 0};
    onBack.elbowL = onBack.elbowR = {0, 0, 0};
    HumanPose sit = rest;
    sit.hipsY = 0.16f;
    sit.hipsZ = -0.3f;
    sit.body = {-10, 0, 0};
    sit.spine = {10, 0, 0};
    // With the trunk almost upright, thighs pitched 85 degrees forward and knees nearly straight
    // stretch the legs out along the ground.
    sit.hipL = sit.hipR = {-85, 0, 0};
    sit.kneeL = sit.kneeR = {10, 0, 0};
    sit.shoulderL = {30, 0, -15};
    sit.shoulderR = {30, 0, 15};
    sit.elbowL = sit.elbowR = {-10, 0, 0};
    HumanPose tuck = rest;
    tuck.hipsY = 0.3f;
    tuck.hipsZ = -0.3f;
    tuck.body = {20, 0, 0};
    tuck.spine = {20, 0, 0};
    // The thighs fold up to the chest and the knees bend past a right angle, which draws the feet
    // back towards the hips before the weight goes over them.
    tuck.hipL = tuck.hipR = {-120, 0, 0};
    tuck.kneeL = tuck.kneeR = {130, 0, 0};
    tuck.shoulderL = {-40, 0, -10};
    tuck.shoulderR = {-40, 0, 10};
    tuck.elbowL = tuck.elbowR = {-30, 0, 0};
    HumanPose crouch = rest;
    crouch.hipsY = 0.55f;
    crouch.hipsZ = -0.2f;
    crouch.body = {30, 0, 0};
    crouch.spine = {20, 0, 0};
    crouch.hipL = crouch.hipR = {-80, 0, 0};
    crouch.kneeL = crouch.kneeR = {110, 0, 0};
    crouch.shoulderL = {-60, 0, -8};
    crouch.shoulderR = {-60, 0, 8};
    crouch.elbowL = crouch.elbowR = {-30, 0, 0};
    Key(c.faceUp, 0, onBack);
    Key(c.faceUp, 0.5f, sit);
    Key(c.faceUp, 1.0f, tuck);
    Key(c.faceUp, 1.5f, crouch);
    Key(c.faceUp, 2.0f, rest);
    // The event sits on the last key, so the enemy is reported as up only when the pose is back at
    // rest. If the clip's length changes, the event must move with it.
    c.faceUp.AddEvent(2.0f, kFinishGettingUpEvent);

    // From the belly: push up on the arms, kneel, crouch, stand.
    c.faceDown = engine::AnimationClip(EnemyAnimator::faceDownAnimName, 2.4f, false);
    // The opposite pitch to onBack, 90 instead of -90. The hips are not shifted along z in this
    // clip, so the body rises over the place where it lies.
    HumanPose onBelly = rest;
    onBelly.hipsY = 0.14f;
    onBelly.body = {90, 0, 0};
    onBelly.elbowL = onBelly.elbowR = {0, 0, 0};
    // The arms are pitched 65 degrees forward against a trunk leaning 65, so they point about
    // straight down and look as if they carry the chest.
    HumanPose pushUp = rest;
    pushUp.hipsY = 0.3f;
    pushUp.body = {65, 0, 0};
    pushUp.shoulderL = {-65, 0, -5};
    pushUp.shoulderR = {-65, 0, 5};
    pushUp.elbowL = pushUp.elbowR = {0, 0, 0};
    pushUp.kneeL = pushUp.kneeR = {20, 0, 0};
    HumanPose kneel = rest;
    kneel.hipsY = 0.5f;
    kneel.body = {35, 0, 0};
    kneel.hipL = kneel.hipR = {-35, 0, 0};
    kneel.kneeL = kneel.kneeR = {90, 0, 0};
    kneel.shoulderL = {-50, 0, -5};
    kneel.shoulderR = {-50, 0, 5};
    Key(c.faceDown, 0, onBelly);
    Key(c.faceDown, 0.6f, pushUp);
    Key(c.faceDown, 1.2f, kneel);
    // The crouch is borrowed from the face-up clip, where the hips are still 0.2 behind the
    // origin. That shift is cleared, or the body would slide back and then forward again between
    // kneeling and standing.
    HumanPose crouchDown = crouch;
    crouchDown.hipsZ = 0;
    Key(c.faceDown, 1.8f, crouchDown);
    Key(c.faceDown, 2.4f, rest);
    c.faceDown.AddEvent(2.4f, kFinishGettingUpEvent);
    return c;
}

// ---- chicken clips ----------------------------------------------------------------------------
struct ChickenPose {
    // The defaults are the standing pose, so a pose names only what differs from it. This height
    // is the one BuildChicken gives the hips bone, which keeps the built body and the rest key in
    // agreement.
    float hipsY = kChickenHipHeight;
    // Angles in degrees, given in upright axes; Key turns them into the frame of the bones.
    Vec3 body{0, 0, 0};
    Vec3 head{0, 0, 0};
    Vec3 legL{0, 0, 0};
    Vec3 legR{0, 0, 0};
    Vec3 wingL{0, 0, 0};
    Vec3 wingR{0, 0, 0};
};

// Writes a key for each of the six chicken bones, even the ones a pose leaves at rest, so no bone
// drifts between distant keys. The hips bone has a turned rest frame, hence HipsPose for the bone
// itself and UnderHips for its children. The bone names must match the nodes made in BuildChicken.
void Key(engine::AnimationClip& c, float t, const ChickenPose& p) {
    c.AddPositionKey(b::kHips, t, Vec3(0, p.hipsY, 0));
    c.AddRotationKey(b::kHips, t, HipsPose(p.body));
    c.AddRotationKey(b::kHead, t, UnderHips(Euler(p.head)));
    c.AddRotationKey(b::kLegL, t, UnderHips(Euler(p.legL)));
    c.AddRotationKey(b::kLegR, t, UnderHips(Euler(p.legR)));
    c.AddRotationKey(b::kWingL, t, UnderHips(Euler(p.wingL)));
    c.AddRotationKey(b::kWingR, t, UnderHips(Euler(p.wingR)));
}

// The chicken needs a set of its own because its bones differ: wings instead of arms and legs
// without knees. The state names and events match the humanoid ones, so AddAnimator can take
// either set.
EnemyClips MakeChickenClips() {
    EnemyClips c;
    const ChickenPose rest;

    c.idle = engine::AnimationClip("Idle", 1.6f, true);
    ChickenPose peck = rest;
    peck.body = {15, 0, 0};
    peck.head = {40, 0, 0};
    // The rest pose is keyed again at 0.7 and 1.0 to hold the bird still around a quick peck.
    // Without those two keys the head would sink slowly from 0 to 0.85 and rise slowly until 1.6.
    Key(c.idle, 0, rest);
    Key(c.idle, 0.7f, rest);
    Key(c.idle, 0.85f, peck);
    Key(c.idle, 1.0f, rest);
    Key(c.idle, 1.6f, rest);

    c.run = engine::AnimationClip("Run", 0.3f, true);
    ChickenPose step = rest;
    step.body = {12, 0, 0};
    step.head = {-10, 0, 0};
    step.legL = {-35, 0, 0};
    step.legR = {35, 0, 0};
    step.wingL = {0, 0, -25};
    step.wingR = {0, 0, 25};
    ChickenPose other = step;
    other.hipsY = kChickenHipHeight + 0.04f;
    other.head = {10, 0, 0};
    // The second step swaps the legs, lifts the hips by 0.04 and folds the wings, so the bird
    // flaps once and bobs once in each 0.3 second cycle.
    std::swap(other.legL, other.legR);
    other.wingL = other.wingR = {0, 0, 0};
    Key(c.run, 0, step);
    Key(c.run, 0.15f, other);
    Key(c.run, 0.3f, step);

    c.attack = engine::AnimationClip("Attaking", 0.5f, false);
    ChickenPose strike = rest;
    strike.body = {25, 0, 0};
    strike.head = {50, 0, 0};
    strike.wingL = {0, 0, -40};
    strike.wingR = {0, 0, 40};
    Key(c.attack, 0, rest);
    Key(c.attack, 0.2f, strike);
    Key(c.attack, 0.5f, rest);
    // The hit falls exactly on the strike key at 0.2, and the end event again comes before the
    // clip is over, at 0.4 of 0.5 seconds.
    c.attack.AddEvent(0.2f, kAttackHitEvent).AddEvent(0.4f, kAttackEndEvent);

    c.faceUp = engine::AnimationClip(EnemyAnimator::faceUpAnimName, 0.8f, false);
    ChickenPose onBack = rest;
    onBack.hipsY = 0.3f;
    onBack.body = {-90, 0, 0};
    onBack.wingL = {0, 0, -60};
    onBack.wingR = {0, 0, 60};
    Key(c.faceUp, 0, onBack);
    Key(c.faceUp, 0.8f, rest);
    c.faceUp.AddEvent(0.8f, kFinishGettingUpEvent);

    c.faceDown = engine::AnimationClip(EnemyAnimator::faceDownAnimName, 0.8f, false);
    // Copies the lying height and the spread wings from onBack and only turns the body over.
    ChickenPose onBelly = onBack;
    onBelly.body = {90, 0, 0};
    Key(c.faceDown, 0, onBelly);
    Key(c.faceDown, 0.8f, rest);
    c.faceDown.AddEvent(0.8f, kFinishGettingUpEvent);
    return c;
}

// One row for each kind built as a humanoid: the seventeen ordinary kinds less the chicken and the
// barrel roller. Rows are found by type, so their order is free. The first function of a row
// dresses the rig; the second makes a weapon and returns its hitbox, or is null for a kind without
// one. The functions capture nothing and take all they need from the rig and the row.
const std::array<KindLook, 15>& HumanLooks() {
    using T = MonsterType;
    static const std::array<KindLook, 15> looks{{
        {T::Farmer, 1.0f, 1.0f, Color::FromRGB(236, 190, 150), Color::FromRGB(196, 60, 50),
         Color::FromRGB(60, 90, 170), kWood, 1.0f,
         [](const Rig& r, const KindLook&) {
             Hat(r, kStraw, 0.36f, 0.18f, 0.14f);
             // Overall straps over the shirt.
             Mesh("Strap_L", r.spine, MeshShape::Box(Vec3(0.07f, 0.5f, 0.32f)), Color::FromRGB(60, 90, 170),
                  Vec3(-0.12f, 0.3f, 0));
             Mesh("Strap_R", r.spine, MeshShape::Box(Vec3(0.07f, 0.5f, 0.32f)), Color::FromRGB(60, 90, 170),
                  Vec3(0.12f, 0.3f, 0));
         },
         nullptr},
        {T::Persian, 0.95f, 0.9f, Color::FromRGB(205, 150, 105), Color::FromRGB(120, 50, 140), kWhite, kGold,
         1.0f,
         [](const Rig& r, const KindLook&) {
             // Headwear is placed in multiples of headRadius so that it follows the size of the
             // head. The sphere is squashed to 0.75 of its height to look wound rather than round.
             Mesh("Turban", r.head, MeshShape::Sphere(r.headRadius * 1.2f, 10), kWhite,
                  Vec3(0, r.headRadius * 1.45f, 0), Vec3(0), Vec3(1, 0.75f, 1));
             Mesh("TurbanGem", r.head, MeshShape::Sphere(0.045f, 6), Color::FromRGB(220, 30, 40),
                  Vec3(0, r.headRadius * 1.4f, r.headRadius * 1.1f), Vec3(0), Vec3(1),
                  Color::FromRGB(120, 0, 0));
             Mesh("Sash", r.spine, MeshShape::Torus(0.24f, 0.04f, 12, 6), kGold, Vec3(0, 0.04f, 0));
         },
         nullptr},
        {T::Barbarian, 1.1f, 1.15f, Color::FromRGB(215, 160, 120), Color::FromRGB(110, 75, 45),
         Color::FromRGB(80, 60, 40), kWood, 1.0f,
         [](const Rig& r, const KindLook&) {
             Dome(r, "Helmet", kSteel);
             // A positive turn about z tips a cone towards -x, so 55 on the left and -55 on the
             // right spread the horns outwards. The shoulder spikes of the Berserker use the same
             // signs.
             Mesh("Horn_L", r.head, MeshShape::Cone(0.07f, 0.34f, 6), kWhite,
                  Vec3(-0.24f, r.headRadius * 1.5f, 0), Vec3(0, 0, 55));
             Mesh("Horn_R", r.head, MeshShape::Cone(0.07f, 0.34f, 6), kWhite,
                  Vec3(0.24f, r.headRadius * 1.5f, 0), Vec3(0, 0, -55));
         },
         [](const Rig& r, const KindLook& k) {
             // An axe held forward: the head of it is what hurts.
             Transform* grip = Grip(r);
             // Cylinders stand along y; the 90 degree turn about x lays the handle along the
             // grip's z axis, which points forward.
             Mesh("AxeHandle", grip, MeshShape::Cylinder(0.03f, 0.75f, 6), kWood, Vec3(0, 0, 0.2f),
                  Vec3(90, 0, 0));
             Mesh("AxeHead", grip, MeshShape::Box(Vec3(0.04f, 0.28f, 0.22f)), kSteel, Vec3(0, 0.08f, 0.5f));
             return WeaponHitbox(grip, Vec3(0, 0.05f, 0.45f), Vec3(0.3f, 0.45f, 0.45f), k.type);
         }},
        {T::Miner, 1.0f, 1.05f, Color::FromRGB(230, 185, 145), Color::FromRGB(130, 100, 70),
         Color::FromRGB(70, 70, 80), kBlack, 1.0f,
         [](const Rig& r, const KindLook&) {
             Dome(r, "HardHat", Color::FromRGB(240, 200, 30));
             Mesh("HardHatBrim", r.head, MeshShape::Cylinder(r.headRadius * 1.3f, 0.025f, 12),
                  Color::FromRGB(240, 200, 30), Vec3(0, r.headRadius * 1.05f, 0.02f));
             Mesh("Lamp", r.head, MeshShape::Sphere(0.05f, 6), Color::FromRGB(255, 250, 200),
                  Vec3(0, r.headRadius * 1.45f, r.headRadius * 1.0f), Vec3(0), Vec3(1),
                  Color::FromRGB(255, 240, 150));
             Mesh("PickHandle", r.spine, MeshShape::Cylinder(0.025f, 0.7f, 6), kWood,
                  Vec3(0.05f, 0.3f, -0.2f), Vec3(0, 0, 35));
             Mesh("PickHead", r.spine, MeshShape::Box(Vec3(0.5f, 0.05f, 0.05f)), kSteel,
                  Vec3(0.22f, 0.6f, -0.2f), Vec3(0, 0, 35));
         },
         nullptr},
        {T::Thief, 0.9f, 0.9f, Color::FromRGB(220, 180, 150), Color::FromRGB(55, 55, 65),
         Color::FromRGB(40, 40, 48), kBlack, 1.0f,
         [](const Rig& r, const KindLook&) {
             Dome(r, "Hood", Color::FromRGB(55, 55, 65), 0.03f);
             // At 2.1 radii the box is slightly wider than the head, which is 2 across, so the
             // strip shows at the sides instead of vanishing inside. The war paint of the
             // Berserker does the same with 2.05.
             Mesh("Mask", r.head, MeshShape::Box(Vec3(r.headRadius * 2.1f, 0.07f, r.headRadius * 1.9f)),
                  kBlack, Vec3(0, r.headRadius * 1.15f, 0.015f));
             Mesh("Sack", r.spine, MeshShape::Sphere(0.22f, 8), Color::FromRGB(175, 145, 95),
                  Vec3(0, 0.38f, -0.28f));
         },
         nullptr},
        {T::HeadButter, 1.0f, 1.0f, Color::FromRGB(225, 170, 130), Color::FromRGB(160, 110, 60),
         Color::FromRGB(70, 60, 55), kBlack, 1.4f,
         [](const Rig& r, const KindLook&) {
             Dome(r, "IronCap", Color::FromRGB(170, 120, 60), 0.1f);
             Mesh("CapRivet", r.head, MeshShape::Sphere(0.05f, 6), kDarkSteel,
                  Vec3(0, r.headRadius * 2.05f, 0));
         },
         nullptr},
        {T::Spear, 1.05f, 0.95f, Color::FromRGB(215, 165, 125), Color::FromRGB(170, 140, 90),
         Color::FromRGB(110, 80, 60), kWood, 1.0f,
         [](const Rig& r, const KindLook&) {
             Mesh("PointedHelmet", r.head, MeshShape::Cone(r.headRadius * 1.1f, 0.3f, 8), kSteel,
                  Vec3(0, r.headRadius * 1.75f, 0));
         },
         [](const Rig& r, const KindLook& k) {
             // A spear held level and reaching well past the hand.
             Transform* grip = Grip(r);
             // The shaft is 1.8 long around z 0.45, so it runs from -0.45 behind the hand to 1.35
             // in front, where the tip takes over.
             Mesh("SpearShaft", grip, MeshShape::Cylinder(0.025f, 1.8f, 6), kWood, Vec3(0, 0, 0.45f),
                  Vec3(90, 0, 0));
             Mesh("SpearTip", grip, MeshShape::Cone(0.06f, 0.22f, 6), kSteel, Vec3(0, 0, 1.45f),
                  Vec3(90, 0, 0));
             // The hitbox is 0.7 long around z 1.2, about 0.85 to 1.55: the outer shaft and the
             // tip. Move it with them if the spear changes length.
             return WeaponHitbox(grip, Vec3(0, 0, 1.2f), Vec3(0.2f, 0.2f, 0.7f), k.type);
         }},
        {T::Brawler, 1.15f, 1.35f, Color::FromRGB(200, 140, 100), Color::FromRGB(235, 235, 225),
         Color::FromRGB(60, 60, 70), kBlack, 0.95f,
         [](const Rig& r, const KindLook& k) {
             Band(r, "Bandana", Color::FromRGB(40, 80, 200), r.headRadius * 1.35f);
             // The fists hang from the elbow bones, so they follow the forearms, and they use the
             // row's skin colour to match the rest of the body.
             Mesh("Fist_L", r.elbowL, MeshShape::Sphere(0.12f, 8), k.skin, Vec3(0, -0.36f, 0));
             Mesh("Fist_R", r.elbowR, MeshShape::Sphere(0.12f, 8), k.skin, Vec3(0, -0.36f, 0));
         },
         nullptr},
        {T::ShieldBearer, 1.05f, 1.1f, Color::FromRGB(225, 180, 140), Color::FromRGB(90, 95, 120),
         Color::FromRGB(60, 60, 70), kBlack, 1.0f,
         [](const Rig& r, const KindLook&) {
             Dome(r, "Helmet", kSteel);
             Mesh("NoseGuard", r.head, MeshShape::Box(Vec3(0.04f, 0.16f, 0.03f)), kSteel,
                  Vec3(0, r.headRadius * 1.1f, r.headRadius * 1.02f));
             // Hung on the left forearm, so the clips move the shield with that arm. It sits on
             // the outer side, towards -x, with the boss 0.05 further out.
             Mesh("Shield", r.elbowL, MeshShape::Box(Vec3(0.07f, 0.85f, 0.6f)), Color::FromRGB(150, 40, 40),
                  Vec3(-0.1f, -0.2f, 0.14f));
             Mesh("ShieldBoss", r.elbowL, MeshShape::Sphere(0.08f, 6), kGold, Vec3(-0.15f, -0.2f, 0.14f));
         },
         ShieldRamHitbox},
        {T::Boxer, 1.05f, 1.05f, Color::FromRGB(210, 150, 110), Color::FromRGB(210, 150, 110),
         Color::FromRGB(40, 70, 200), kWhite, 1.0f,
         [](const Rig& r, const KindLook&) {
             Dome(r, "HeadGuard", Color::FromRGB(200, 30, 30), 0.02f);
             Mesh("Glove_L", r.elbowL, MeshShape::Sphere(0.14f, 8), Color::FromRGB(210, 20, 25),
                  Vec3(0, -0.37f, 0.02f));
             Mesh("Glove_R", r.elbowR, MeshShape::Sphere(0.14f, 8), Color::FromRGB(210, 20, 25),
                  Vec3(0, -0.37f, 0.02f));
         },
         nullptr},
        {T::Samurai, 1.05f, 1.05f, Color::FromRGB(230, 190, 150), Color::FromRGB(130, 30, 35),
         Color::FromRGB(40, 40, 50), kBlack, 1.0f,
         [](const Rig& r, const KindLook&) {
             Dome(r, "Kabuto", kBlack);
             // The opposite tilts open the two bars into a V.
             Mesh("Crest_L", r.head, MeshShape::Box(Vec3(0.03f, 0.25f, 0.03f)), kGold,
                  Vec3(-0.07f, r.headRadius * 2.0f, r.headRadius * 0.8f), Vec3(0, 0, 25));
             Mesh("Crest_R", r.head, MeshShape::Box(Vec3(0.03f, 0.25f, 0.03f)), kGold,
                  Vec3(0.07f, r.headRadius * 2.0f, r.headRadius * 0.8f), Vec3(0, 0, -25));
             Mesh("ShoulderPlate_L", r.shoulderL, MeshShape::Box(Vec3(0.2f, 0.08f, 0.26f)),
                  Color::FromRGB(130, 30, 35), Vec3(-0.03f, 0.02f, 0));
             Mesh("ShoulderPlate_R", r.shoulderR, MeshShape::Box(Vec3(0.2f, 0.08f, 0.26f)),
                  Color::FromRGB(130, 30, 35), Vec3(0.03f, 0.02f, 0));
         },
         [](const Rig& r, const KindLook& k) {
             Transform* grip = Grip(r);
             Mesh("KatanaGrip", grip, MeshShape::Cylinder(0.025f, 0.22f, 6), kBlack, Vec3(0, 0, 0.08f),
                  Vec3(90, 0, 0));
             // The box is already longest along z, so the blade needs no turn, unlike the cylinder
             // of the grip.
             Mesh("KatanaBlade", grip, MeshShape::Box(Vec3(0.02f, 0.06f, 0.9f)), kSteel, Vec3(0, 0, 0.65f));
             return WeaponHitbox(grip, Vec3(0, 0, 0.65f), Vec3(0.2f, 0.25f, 0.95f), k.type);
         }},
        {T::Taekwondo, 1.0f, 0.95f, Color::FromRGB(235, 195, 160), kWhite, kWhite, kWhite, 1.0f,
         [](const Rig& r, const KindLook&) {
             Band(r, "Headband", Color::FromRGB(210, 30, 30), r.headRadius * 1.25f);
             // Parts on the hips go through HipsMesh, because that bone's frame is turned; it lets
             // the offset be written in upright axes like the others.
             HipsMesh("BlackBelt", r.hips, MeshShape::Torus(0.23f, 0.035f, 14, 6), kBlack, Vec3(0, 0.08f, 0));
             HipsMesh("BeltTail", r.hips, MeshShape::Box(Vec3(0.05f, 0.22f, 0.02f)), kBlack,
                      Vec3(0.06f, -0.04f, 0.16f));
         },
         nullptr},
        {T::Berserker, 1.3f, 1.3f, Color::FromRGB(200, 120, 95), Color::FromRGB(95, 65, 45),
         Color::FromRGB(60, 45, 35), kBlack, 1.0f,
         [](const Rig& r, const KindLook&) {
             Mesh("Beard", r.head, MeshShape::Box(Vec3(0.26f, 0.2f, 0.1f)), Color::FromRGB(210, 110, 40),
                  Vec3(0, r.headRadius * 0.4f, r.headRadius * 0.85f));
             Mesh("Spike_L", r.shoulderL, MeshShape::Cone(0.07f, 0.28f, 5), kSteel, Vec3(-0.04f, 0.12f, 0),
                  Vec3(0, 0, 30));
             Mesh("Spike_R", r.shoulderR, MeshShape::Cone(0.07f, 0.28f, 5), kSteel, Vec3(0.04f, 0.12f, 0),
                  Vec3(0, 0, -30));
             Mesh("WarPaint", r.head, MeshShape::Box(Vec3(r.headRadius * 2.05f, 0.05f, r.headRadius * 1.9f)),
                  Color::FromRGB(170, 20, 20), Vec3(0, r.headRadius * 1.2f, 0.01f));
         },
         nullptr},
        {T::Peasant, 0.95f, 1.0f, Color::FromRGB(225, 180, 140), Color::FromRGB(150, 110, 70),
         Color::FromRGB(110, 85, 60), kWood, 1.0f,
         [](const Rig& r, const KindLook&) {
             // A wide conical straw hat.
             Mesh("RiceHat", r.head, MeshShape::Cone(0.42f, 0.2f, 12), kStraw,
                  Vec3(0, r.headRadius * 1.85f, 0));
         },
         nullptr},
        {T::Ninja, 0.95f, 0.9f, Color::FromRGB(230, 190, 155), Color::FromRGB(25, 25, 32),
         Color::FromRGB(25, 25, 32), kBlack, 1.0f,
         [](const Rig& r, const KindLook& k) {
             Dome(r, "Hood", Color::FromRGB(25, 25, 32), 0.0f);
             Mesh("FaceMask", r.head, MeshShape::Box(Vec3(r.headRadius * 1.9f, r.headRadius * 0.8f, 0.05f)),
                  Color::FromRGB(25, 25, 32), Vec3(0, r.headRadius * 0.6f, r.headRadius * 0.85f));
             // The mask spans 0.2 to 1.0 radii in height, so a strip of skin at 1.2 shows just
             // above it, and at 0.9 radii forward the strip sits a little in front of the mask's
             // 0.85.
             Mesh("EyeSlit", r.head, MeshShape::Box(Vec3(r.headRadius * 1.5f, 0.06f, 0.04f)), k.skin,
                  Vec3(0, r.headRadius * 1.2f, r.headRadius * 0.9f));
             Mesh("ScarfTail", r.head, MeshShape::Box(Vec3(0.06f, 0.35f, 0.02f)), Color::FromRGB(200, 20, 30),
                  Vec3(0, r.headRadius * 0.9f, -r.headRadius * 1.1f), Vec3(-30, 0, 0));
             Mesh("SwordOnBack", r.spine, MeshShape::Box(Vec3(0.03f, 0.9f, 0.05f)), kBlack,
                  Vec3(0, 0.35f, -0.2f), Vec3(0, 0, 40));
         },
         nullptr},
    }};
    return looks;
}

// A plain scan of the fifteen rows. The result is null for a type without a row, such as Chicken,
// and the humanoid template dereferences it, so a new humanoid kind needs its row in HumanLooks.
const KindLook* FindLook(MonsterType type) {
    for (const KindLook& k : HumanLooks())
        if (k.type == type) return &k;
    return nullptr;
}

// ---- the shared parts of every enemy ----------------------------------------------------------
void AddAnimator(GameObject* model, const EnemyClips& clips) {
    // Humanoids and the chicken share these states and transitions; only the clips differ. The
    // states are given pointers into `clips`, so pass a set that outlives the model, as the
    // function statics do.
    auto* anim = model->AddComponent<engine::Animator>();
    // Run comes first: a new enemy is chasing from its first frame.
    anim->AddState("Run", &clips.run);
    anim->AddState("Idle", &clips.idle);
    anim->AddState("Attaking", &clips.attack);
    // No transition leads into the two stand-up states. They have to be started by name, which is
    // why the names are shared constants of EnemyAnimator.
    anim->AddState(EnemyAnimator::faceUpAnimName, &clips.faceUp);
    anim->AddState(EnemyAnimator::faceDownAnimName, &clips.faceDown);
    anim->AddParameter(EnemyAnimator::kAttackTrigger, engine::AnimatorParameterType::Trigger);
    using engine::AnimatorCondition;
    using engine::AnimatorTransition;
    // Only upright states start a swing: a trigger left over from before a knock-back must not
    // cut a stand-up short.
    for (const char* from : {"Run", "Idle"}) {
        // The blend into the swing is the shortest of the set, so that the wind-up is not smeared
        // away before the hit event.
        AnimatorTransition t;
        t.from = from;
        t.to = "Attaking";
        t.conditions = {AnimatorCondition{EnemyAnimator::kAttackTrigger}};
        t.duration = 0.05f;
        anim->AddTransition(t);
    }
    // An exit time of 1 lets the swing play to its end, past the attack-end event, before the
    // enemy runs again.
    AnimatorTransition back;
    back.from = "Attaking";
    back.to = "Run";
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0.1f;
    anim->AddTransition(back);
    // A stand-up leaves for Idle and not for Run, and only after its full length, when the finish
    // event on its last key is due.
    for (const char* from : {EnemyAnimator::faceUpAnimName, EnemyAnimator::faceDownAnimName}) {
        AnimatorTransition t;
        t.from = from;
        t.to = "Idle";
        t.hasExitTime = true;
        t.exitTime = 1;
        t.duration = 0.15f;
        anim->AddTransition(t);
    }
    // The enemy stands still a few seconds after it is up; one breath of idle covers most of it.
    AnimatorTransition idleToRun;
    // One pass of idle is 2.5 seconds for the common humanoid clips and 1.6 for the chicken, so
    // the length of that clip also sets how long this pause looks.
    idleToRun.from = "Idle";
    idleToRun.to = "Run";
    idleToRun.hasExitTime = true;
    idleToRun.exitTime = 1;
    idleToRun.duration = 0.2f;
    anim->AddTransition(idleToRun);
    // Goes on the model, beside the animator whose clips carry the getting-up event, and not on
    // the root with the other enemy components.
    model->AddComponent<AnimGettingUp>();
}

// The kinds with attacks of their own have their own classes; every other kind is plain.
EnemyBase* AddEnemyClass(GameObject* root, MonsterType type) {
    // The result comes back as the base class, so the caller can fill in the stats the same way
    // for every kind.
    switch (type) {
        case MonsterType::BarrelRoller:
            return root->AddComponent<BarrelEnemy>();
        case MonsterType::ShieldBearer:
            return root->AddComponent<ShieldBearer>();
        case MonsterType::Ninja: {
            auto* ninja = root->AddComponent<NinjaEnemy>();
            // The ninja also needs something to throw and a place to throw it from. Both are set
            // before the caller runs Init.
            ninja->shuriken = &NinjaShurikenTemplate();
            ninja->shootPos = AddNinjaShootPos(root);
            return ninja;
        }
        default:
            return root->AddComponent<NormalEnemy>();
    }
}

// All three builders call this last, on the root of a finished body. The order is: enemy class,
// stats, Init, then the components that work with them.
void AddEnemyComponents(GameObject* root, MonsterType type) {
    // A barrel's contact damage must hear the collision that blows the barrel up, so it goes
    // before the barrel in the callbacks' order.
    if (type == MonsterType::BarrelRoller) root->AddComponent<EnemyDamage>();
    EnemyBase* enemy = AddEnemyClass(root, type);
    // The stats are one shared, constant asset per kind that lives for the whole process, so every
    // enemy of the kind can point at the same one.
    enemy->enemyInfo = EnemyKind(type);
    // The contact damage reads the enemy's stats when it is made, so they are copied here already.
    enemy->Init();
    root->AddComponent<EnemyController>();
    root->AddComponent<EnemyAnimator>();
    root->AddComponent<EnemyBodyCollider>();
    // The opposite of the test at the top of the function. The two must stay in step, or some kind
    // would end up with two damage components or with none.
    if (type != MonsterType::BarrelRoller) root->AddComponent<EnemyDamage>();
    root->AddComponent<Monster>();
}

// BuildHumanoidBody makes the rig, the clothes and the weapon from the look; this adds what makes
// it move and fight. Sizes given to the root are multiplied by the look's size here: with a size
// and bulk of 1.3 the Berserker's bar sits at 2.35 * 1.3, about 3.06, and its shadow gets 1.69.
GameObject* BuildHumanoid(const KindLook& k, Transform* parent) {
    const float s = k.size;
    HumanoidBody body = BuildHumanoidBody(k, parent);
    GameObject* root = body.root;
    GameObject* model = body.model;
    GameObject* weaponHit = body.weaponHit;

    // The shield bearer swaps the common clips for its own and gets AnimSkillShield for them.
    const bool shield = k.type == MonsterType::ShieldBearer;
    AddAnimator(model, shield ? ShieldBearerClips() : HumanoidClips());
    if (shield) model->AddComponent<AnimSkillShield>();
    // Null for a kind whose look makes no hitbox; its model then goes without an AnimSkill.
    if (weaponHit) {
        auto* swing = model->AddComponent<AnimSkill>();
        swing->skillOb = weaponHit;
    }

    AddShadow(root, 1.0f * s * k.bulk);
    // The flag comes from the stats table. BuildChicken does not ask for it, so setting it on the
    // chicken's row alone would not give the chicken a bar.
    if (KindHasHealthBar(k.type)) AddHealthBar(root, 2.35f * s);
    AddEnemyComponents(root, k.type);
    return root;
}

GameObject* BuildChicken(Transform* parent) {
    const float s = 0.9f;
    GameObject* root = EnemyRoot(MonsterTypeName(MonsterType::Chicken), parent, 0.95f * s, 0.3f * s, 0.8f);
    GameObject* model = Node("Model", &root->transform);
    model->transform.SetLocalScale(Vec3(s));

    // The height and the bone names here are the ones the clips key. A renamed node would no
    // longer be moved by them.
    GameObject* hips = Node(b::kHips, &model->transform, Vec3(0, kChickenHipHeight, 0), HipsRest());
    // Cancels the turn of the hips' rest frame, so the child bones stand upright and the meshes
    // below can be placed with y up and z forward.
    const Quat upright = UnderHips(Quat(1, 0, 0, 0));
    GameObject* head = Node(b::kHead, &hips->transform, UnderHipsPos(Vec3(0, 0.2f, 0.2f)), upright);
    GameObject* wingL = Node(b::kWingL, &hips->transform, UnderHipsPos(Vec3(-0.26f, 0.04f, -0.02f)), upright);
    GameObject* wingR = Node(b::kWingR, &hips->transform, UnderHipsPos(Vec3(0.26f, 0.04f, -0.02f)), upright);
    GameObject* legL = Node(b::kLegL, &hips->transform, UnderHipsPos(Vec3(-0.1f, -0.16f, 0)), upright);
    GameObject* legR = Node(b::kLegR, &hips->transform, UnderHipsPos(Vec3(0.1f, -0.16f, 0)), upright);

    const Color orange = Color::FromRGB(240, 150, 30);
    const Color red = Color::FromRGB(220, 30, 30);
    // The scale makes an egg of the sphere: half sizes of 0.27 across, 0.255 up and 0.345 along
    // the body.
    HipsMesh("Body", &hips->transform, MeshShape::Sphere(0.3f, 10), kWhite, Vec3(0), Vec3(0),
             Vec3(0.9f, 0.85f, 1.15f));
    // The turn of -40 about x leans the cone's point backwards.
    HipsMesh("Tail", &hips->transform, MeshShape::Cone(0.12f, 0.22f, 6), kWhite, Vec3(0, 0.16f, -0.3f),
             Vec3(-40, 0, 0));
    Mesh("Head", &head->transform, MeshShape::Sphere(0.14f, 8), kWhite, Vec3(0, 0.12f, 0));
    // Turned to point forward. It reaches from z 0.11 to 0.23, so its base is buried in the head,
    // whose radius is 0.14.
    Mesh("Beak", &head->transform, MeshShape::Cone(0.05f, 0.12f, 5), Color::FromRGB(250, 200, 40),
         Vec3(0, 0.1f, 0.17f), Vec3(90, 0, 0));
    // Three beads in a row from front to back, at z 0.06, 0 and -0.06.
    for (int i = 0; i < 3; ++i)
        Mesh("Comb", &head->transform, MeshShape::Sphere(0.045f, 6), red,
             Vec3(0, 0.27f, 0.06f - 0.06f * static_cast<float>(i)));
    Mesh("Wattle", &head->transform, MeshShape::Sphere(0.035f, 6), red, Vec3(0, 0.02f, 0.13f));
    for (float side : {-1.0f, 1.0f})
        Mesh("Eye", &head->transform, MeshShape::Sphere(0.022f, 5), kBlack, Vec3(side * 0.1f, 0.15f, 0.08f));
    Mesh("Wing", &wingL->transform, MeshShape::Sphere(0.17f, 8), kWhite, Vec3(0), Vec3(0),
         Vec3(0.35f, 0.7f, 1.1f));
    Mesh("Wing", &wingR->transform, MeshShape::Sphere(0.17f, 8), kWhite, Vec3(0), Vec3(0),
         Vec3(0.35f, 0.7f, 1.1f));
    // The shank is 0.26 long and centred at -0.13, so its upper end lies on the bone and the leg
    // swings from the hip. The toes close it off at -0.27.
    for (GameObject* leg : {legL, legR}) {
        Mesh("Shank", &leg->transform, MeshShape::Cylinder(0.025f, 0.26f, 5), orange, Vec3(0, -0.13f, 0));
        Mesh("Toes", &leg->transform, MeshShape::Box(Vec3(0.1f, 0.03f, 0.14f)), orange,
             Vec3(0, -0.27f, 0.04f));
    }

    // One part: a chicken flops as a whole.
    PartBody(hips, 0.8f);
    // A single ball on the hips stands for the whole fallen bird, slightly smaller than the body's
    // 0.3 sphere. It belongs to the ragdoll, so it starts switched off.
    auto* ball = hips->AddComponent<engine::SphereCollider>();
    ball->SetRadius(0.28f);
    Off(ball);

    AddAnimator(model, ChickenClips());
    AddShadow(root, 0.7f);
    AddEnemyComponents(root, MonsterType::Chicken);
    return root;
}

// The barrel's body comes complete from BuildBarrelBody; it gets neither the shared animator nor a
// look from the table, only the enemy components.
GameObject* BuildBarrel(Transform* parent) {
    GameObject* root = BuildBarrelBody(parent);
    AddEnemyComponents(root, MonsterType::BarrelRoller);
    return root;
}

// ---- templates ------------------------------------------------------------------------------
struct TemplateSet {
    // Indexed by the value of MonsterType. Slot 0 stays empty, and EnemyTemplate refuses that
    // index.
    std::array<engine::Template, kMonsterTypeCount> enemies;
};

// Filled once, on the first call. This only stores names and build functions; no game object is
// made until a template is built.
const TemplateSet& Templates() {
    static const TemplateSet set = [] {
        TemplateSet t;
        for (int i = 1; i < kMonsterTypeCount; ++i) {
            const MonsterType type = static_cast<MonsterType>(i);
            engine::Template& tp = t.enemies[static_cast<size_t>(i)];
            tp.name = MonsterTypeName(type);
            // The humanoid function captures `type` by value, because the loop variable is gone
            // when it runs. It looks up the row at that moment and needs to find one.
            if (type == MonsterType::Chicken)
                tp.build = [](Transform* parent) { return BuildChicken(parent); };
            else if (type == MonsterType::BarrelRoller)
                tp.build = [](Transform* parent) { return BuildBarrel(parent); };
            else
                tp.build = [type](Transform* parent) { return BuildHumanoid(*FindLook(type), parent); };
        }
        return t;
    }();
    return set;
}

// How many of a kind to make in advance for a map, where map 0 means any map and takes the largest
// figure. BarrelRoller gives 25 for map 2, 12 for map 3, 25 for map 0, and 1 for map 1, where it
// has no row.
int PoolSize(MonsterType type, int map) {
    // The most of a kind a wave keeps at once: its spawner's cap plus a ring of twelve where a
    // wave brings one. Line events and wave scaling grow the pools when they need more.
    struct Use {
        MonsterType type;
        int map;
        int size;
    };
    using T = MonsterType;
    // One row per kind and map. A kind met on two maps has two rows, as BarrelRoller does.
    static constexpr Use kUses[] = {
        {T::Persian, 1, 15}, {T::Chicken, 1, 26},      {T::Thief, 1, 12},        {T::Barbarian, 1, 22},
        {T::Farmer, 1, 22},  {T::Miner, 1, 10},        {T::HeadButter, 2, 27},   {T::Brawler, 2, 26},
        {T::Spear, 2, 25},   {T::BarrelRoller, 2, 25}, {T::ShieldBearer, 2, 22}, {T::Berserker, 2, 15},
        {T::Boxer, 3, 26},   {T::Peasant, 3, 27},      {T::BarrelRoller, 3, 12}, {T::Taekwondo, 3, 14},
        {T::Samurai, 3, 24}, {T::Ninja, 3, 22},
    };
    int size = 0;
    // Takes the largest matching row and not the sum, since the maps do not need their enemies at
    // the same time.
    for (const Use& u : kUses)
        if (u.type == type && (map == 0 || u.map == map)) size = std::max(size, u.size);
    // A kind without a row for the map still gets one object, because EnemyPoolRecords lists every
    // ordinary kind whatever the map.
    return std::max(size, 1);
}

}  // namespace

// The reference stays good for the whole process, which AddAnimator relies on when it passes on
// the addresses of the clips.
const EnemyClips& HumanoidClips() {
    static const EnemyClips clips = MakeHumanoidClips();
    return clips;
}

const EnemyClips& ChickenClips() {
    static const EnemyClips clips = MakeChickenClips();
    return clips;
}

// Null for Boss and for values outside the enum. Otherwise the pointer is valid for the whole
// process and the same on every call, so it can be kept.
const engine::Template* EnemyTemplate(MonsterType type) {
    const int i = static_cast<int>(type);
    // Tested as a signed number before the cast to size_t, where a negative value would turn into
    // a huge index.
    if (i <= 0 || i >= kMonsterTypeCount) return nullptr;
    return &Templates().enemies[static_cast<size_t>(i)];
}

// Leaves the fallen layer colliding with just the ground and itself, so bodies on the floor do not
// block those still fighting. It changes the physics world of the given engine, so each engine
// needs its own call.
void SetupFallenLayer(engine::Engine& e) {
    // The rig code and the enemy code each have a constant for the ragdoll layer. The build stops
    // if they part, since ragdoll parts would then be on a layer the enemy code does not expect.
    static_assert(kRagdollLayer == EnemyBodyCollider::kRagdollLayer);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    // Goes through all 32 layers. The two exceptions are skipped, not switched on, so they keep
    // whatever setting they already have.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kGroundLayer && layer != EnemyBodyCollider::kFallenLayer)
            world.IgnoreLayerCollision(EnemyBodyCollider::kFallenLayer, layer);
}

// The enemy stats keep the address of this template, so it has to return a reference to a lasting
// object and not a copy.
const engine::Template& GemTemplate() {
    return GemXpTemplate();
}

namespace {
// Shared by both death effects, which differ only in these numbers. The object is created in the
// current engine under `parent`.
GameObject* Puff(Transform* parent, const char* name, const Color& color, float size, int count, float speed,
                 float lifetime) {
    GameObject* go = E().CreateGameObject(name, parent);
    auto* fx = go->AddComponent<engine::ParticleEffect>();
    fx->kind = engine::ParticleEffect::Kind::Burst;
    fx->color = color;
    fx->size = size;
    fx->count = count;
    fx->speed = speed;
    fx->lifetime = lifetime;
    fx->radius = 0.2f;
    // The pool starts it where it is needed.
    fx->playOnEnable = false;
    return go;
}

// The text component is handed to DamageText directly; both sit on the same object, so the pointer
// lives as long as its user. No string is set, as the number is known only when a hit lands.
GameObject* Number(Transform* parent, const char* name, const Color& color, float size) {
    GameObject* go = E().CreateGameObject(name, parent);
    auto* text = go->AddComponent<engine::WorldText>();
    text->size = size;
    text->color = color;
    go->AddComponent<DamageText>()->textMesh = text;
    return go;
}
}  // namespace

// The build function captures nothing, so the static template depends on nothing that could go
// away. The pool records keep its address.
const engine::Template& DieEffectTemplate() {
    static const engine::Template t{"Die", [](Transform* parent) {
                                        return Puff(parent, "Die", Color(0.92f, 0.92f, 0.9f, 0.9f), 0.55f, 18,
                                                    2.5f, 0.6f);
                                    }};
    return t;
}

// Many small, quick bits in place of the common puff: 26 of size 0.18 at speed 4 against 18 of
// size 0.55 at speed 2.5.
const engine::Template& DieChickenEffectTemplate() {
    static const engine::Template t{"DieChicken", [](Transform* parent) {
                                        return Puff(parent, "DieChicken", Color(1, 1, 1, 1), 0.18f, 26, 4.0f,
                                                    0.9f);
                                    }};
    return t;
}

const engine::Template& DamageTextTemplate() {
    static const engine::Template t{"DamageText", [](Transform* parent) {
                                        return Number(parent, "DamageText", Color(1, 1, 1, 1), 0.5f);
                                    }};
    return t;
}

// Critical hits stand out by colour and by size, 0.8 against the 0.5 of a normal number.
const engine::Template& DamageCritsTextTemplate() {
    static const engine::Template t{"DamageCritsText", [](Transform* parent) {
                                        return Number(parent, "DamageCritsText", Color::FromRGB(255, 190, 30),
                                                      0.8f);
                                    }};
    return t;
}

// One record per ordinary kind, in enum order, also for kinds the map does not use; PoolSize keeps
// those at one object. The loop starts at 1, so EnemyTemplate does not return null here.
std::vector<ObjectPool::Pool> EnemyPoolRecords(int mapNumber) {
    std::vector<ObjectPool::Pool> records;
    for (int i = 1; i < kMonsterTypeCount; ++i) {
        const MonsterType type = static_cast<MonsterType>(i);
        records.push_back({MonsterTypeName(type), EnemyTemplate(type), PoolSize(type, mapNumber)});
    }
    return records;
}

// The numbers are starting sizes. The chicken's effect serves a single kind and needs fewer than
// the one for ordinary deaths.
std::vector<ObjectPool::Pool> EnemyEffectRecords() {
    return {{"Die", &DieEffectTemplate(), 20}, {"DieChicken", &DieChickenEffectTemplate(), 8}};
}

// Normal hits are expected to outnumber critical ones, hence 40 against 15. The records point at
// function statics, so they stay usable after the vector has been copied or moved.
std::vector<ObjectPool::Pool> DamageNumberRecords() {
    return {{"DamageText", &DamageTextTemplate(), 40}, {"DamageCritsText", &DamageCritsTextTemplate(), 15}};
}

}  // namespace game::content
