/*
 * Makes the templates from which the three bosses of this map, the cyclone and the shot chicken
 * are built. Each boss builder describes its look in a KindLook, hands it to BuildHumanoidBody,
 * then adds the animator to the returned model and the boss component, markers and attack points
 * to the returned root. Data assets, clips and templates sit in function-local statics because
 * components and animators are given their addresses. The attack clips of the Axe and the
 * Scarecrow carry hit and end events, and their skill bridges sit on the model beside the animator
 * that plays them. Clip times and warning times are set in separate places and have to agree.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/content/BossTemplates.h"
#include "game/content/BossKit.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/PickupTemplates.h"
#include "game/content/RigKit.h"
#include "game/content/WarningMarkers.h"
#include "game/core/RotateOb.h"
#include "game/enemies/AnimSkillAxe.h"
#include "game/enemies/AnimSkillScarecrow.h"
#include "game/enemies/AxeBoss.h"
#include "game/enemies/AxeSkill.h"
#include "game/enemies/ChickenManBoss.h"
#include "game/enemies/CycloneEnemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterType.h"
#include "game/enemies/Scarecrow.h"

// The three bosses of the fields: the Axe, the Scarecrow and the Chicken Man. Each is the
// humanoid rig at about twice an enemy's size with a look of its own, its clips, its attack
// objects and its data asset. Why the numbers: docs/balance.md, "Bosses of map 1".
namespace game::content {

namespace {

using namespace rig;
using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using engine::Vec3;

// Needs an engine to be current when it is called, since the pointer is dereferenced directly.
engine::Engine& E() {
    return *engine::Engine::Current();
}

// ---- data assets -------------------------------------------------------------------------------

const EnemyScriptable& AxeBossAsset() {
    // Created on first use and shared by every Axe boss built afterwards; the asset is const, so
    // anything that changes during a fight has to live in the boss itself.
    static const EnemyScriptable s = bosskit::BossAsset(12000, 5, 3.4f, 4.5f, 4, false);
    return s;
}
const EnemyScriptable& ScarecrowAsset() {
    static const EnemyScriptable s = bosskit::BossAsset(34000, 4, 2.8f, 13, 7, false);
    return s;
}
const EnemyScriptable& ChickenManAsset() {
    static const EnemyScriptable s = bosskit::BossAsset(36000, 12, 2.6f, 14, 15, true);
    return s;
}
// The chickens the Chicken Man shoots: quick to kill, but they hurt more than the minions.
const EnemyScriptable& ShotChickenAsset() {
    // Starts from the common boss asset and overrides the type, so the chicken is not treated as
    // MonsterType::Boss. The lambda allows that edit while the stored asset stays const.
    static const EnemyScriptable s = [] {
        EnemyScriptable c = bosskit::BossAsset(60, 9, 4.2f, 1.5f, 5, false);
        c.monsterType = MonsterType::Chicken;
        return c;
    }();
    return s;
}
// The blow of the Axe boss's swing.
constexpr float kAxeSkillDamage = 15;

// ---- clips -------------------------------------------------------------------------------------
struct BossClips {
    // AddState receives pointers to these clips, so a BossClips must outlive the animators using
    // it. That is why the clips are reached through the static accessors below and not built per
    // boss.
    engine::AnimationClip idle, run, attack;
};

// The Axe: a heavy two-handed overhead chop. The hit frame is a full second after the trigger,
// the time its marker and warning take to fill.
BossClips MakeAxeClips() {
    BossClips c;
    // Idle and run are the shared humanoid clips, copied; only the attack is the Axe's own.
    c.idle = HumanoidClips().idle;
    c.run = HumanoidClips().run;
    c.attack = engine::AnimationClip("Attaking", 1.5f, false);
    HumanPose stance;
    stance.hipsY = kHipHeight - 0.05f;
    stance.hipL = {-18, 0, 0};
    stance.hipR = {15, 0, 0};
    stance.kneeL = {15, 0, 0};
    stance.kneeR = {20, 0, 0};
    stance.shoulderL = {-35, 0, -4};
    stance.shoulderR = {-35, 0, 4};
    stance.elbowL = stance.elbowR = {-40, 0, 0};
    // Copied from the stance with only the spine and arms changed, so the legs stay planted while
    // the axe goes up.
    HumanPose raise = stance;  // the axe high over the head, leaning back
    raise.spine = {-15, 0, 0};
    raise.shoulderL = {-170, 0, -8};
    raise.shoulderR = {-170, 0, 8};
    raise.elbowL = raise.elbowR = {-30, 0, 0};
    // Starts from the stance again, not from the raised pose, so the backward lean does not carry
    // over. The hips drop and the knees bend together.
    HumanPose chop = stance;  // bent forward, arms down in front: the head is in the ground
    chop.hipsY = kHipHeight - 0.2f;
    chop.body = {20, 0, 0};
    chop.spine = {25, 0, 0};
    chop.kneeL = chop.kneeR = {40, 0, 0};
    chop.shoulderL = {-70, 0, -4};
    chop.shoulderR = {-70, 0, 4};
    chop.elbowL = chop.elbowR = {-5, 0, 0};
    Key(c.attack, 0, stance);
    // The raised pose is keyed at 0.75 and again at 0.9 to hold the axe overhead; the fall then
    // takes only 0.1 seconds. The chop is held the same way until 1.3, and the last key returns to
    // the stance at the clip's full length.
    Key(c.attack, 0.75f, raise);
    Key(c.attack, 0.9f, raise);
    Key(c.attack, 1.0f, chop);
    Key(c.attack, 1.3f, chop);
    Key(c.attack, 1.5f, stance);
    // The hit event shares its time with the first chop key and with the 1.0 given to the disc
    // warning in BuildAxe. Change one and the other two must follow, or the blow falls before or
    // after the warning has filled. The end event comes at 1.25, while the chop is still held.
    c.attack.AddEvent(1.0f, kAttackHitEvent).AddEvent(1.25f, kAttackEndEvent);
    return c;
}

// The Scarecrow stands and hops with its arms out along its pole.
HumanPose CrossPose() {
    HumanPose p;
    // The shoulder's 84 degrees and the elbow's 6 add up to 90, which brings the forearms level
    // with a slight bend in the arm. Left and right use opposite signs.
    p.shoulderL = {0, 0, -84};
    p.shoulderR = {0, 0, 84};
    p.elbowL = {0, 0, -6};
    p.elbowR = {0, 0, 6};
    p.head = {0, 0, 12};
    return p;
}

BossClips MakeScarecrowClips() {
    BossClips c;
    const HumanPose cross = CrossPose();
    c.idle = engine::AnimationClip("Idle", 2.0f, true);
    HumanPose sway = cross;
    sway.body = {0, 0, 5};
    sway.head = {0, 0, -10};
    // The first and last keys hold the same pose, so the looping clip restarts without a jump; the
    // run clip does the same.
    Key(c.idle, 0, cross);
    Key(c.idle, 1.0f, sway);
    Key(c.idle, 2.0f, cross);

    // A stiff hop on both feet: it has no knees to speak of.
    c.run = engine::AnimationClip("Run", 0.5f, true);
    // The arms lift to 100 degrees at the top of the hop and sink to 72 at the landing, while the
    // hips travel 0.26 between the two poses.
    HumanPose up = cross;
    up.hipsY = kHipHeight + 0.18f;
    up.shoulderL = {0, 0, -100};
    up.shoulderR = {0, 0, 100};
    // Both legs get the same angles, so the hop has no left and right step and one up and one down
    // pose are enough for the cycle.
    HumanPose down = cross;
    down.hipsY = kHipHeight - 0.08f;
    down.kneeL = down.kneeR = {20, 0, 0};
    down.hipL = down.hipR = {-12, 0, 0};
    down.shoulderL = {0, 0, -72};
    down.shoulderR = {0, 0, 72};
    Key(c.run, 0, down);
    Key(c.run, 0.25f, up);
    Key(c.run, 0.5f, down);

    // The cast: arms swept up high, then flung forward as the cyclones leave.
    c.attack = engine::AnimationClip("Attaking", 0.9f, false);
    HumanPose gather = cross;
    gather.spine = {-12, 0, 0};
    gather.head = {-20, 0, 0};
    gather.shoulderL = {-20, 0, -150};
    gather.shoulderR = {-20, 0, 150};
    HumanPose fling = cross;
    fling.spine = {18, 0, 0};
    fling.shoulderL = {-80, 0, -40};
    fling.shoulderR = {-80, 0, 40};
    Key(c.attack, 0, cross);
    Key(c.attack, 0.45f, gather);
    Key(c.attack, 0.6f, fling);
    Key(c.attack, 0.9f, cross);
    // The hit event falls on the fling key at 0.6, which is also the time given to the three line
    // warnings in BuildScarecrow; keep them equal. The end event comes 0.1 seconds before the clip
    // runs out.
    c.attack.AddEvent(0.6f, kAttackHitEvent).AddEvent(0.8f, kAttackEndEvent);
    return c;
}

// The Chicken Man waddles with its wings flapping.
BossClips MakeChickenManClips() {
    BossClips c;
    HumanPose rest;
    rest.shoulderL = {0, 0, -30};
    rest.shoulderR = {0, 0, 30};
    c.idle = engine::AnimationClip("Idle", 1.2f, true);
    HumanPose peck = rest;
    peck.spine = {15, 0, 0};
    peck.head = {30, 0, 0};
    Key(c.idle, 0, rest);
    // Rest is keyed twice so the bird stands still for the first half second. The peck takes 0.4
    // seconds from 0.5 to 0.9, and a second pause fills the rest of the loop.
    Key(c.idle, 0.5f, rest);
    Key(c.idle, 0.7f, peck);
    Key(c.idle, 0.9f, rest);
    Key(c.idle, 1.2f, rest);

    c.run = engine::AnimationClip("Run", 0.6f, true);
    // Only one step is posed by hand; Mirror supplies the opposite one at 0.3. The wings go from
    // 70 degrees on a step to 20 in the middle pose, so they flap twice per cycle.
    HumanPose left = rest;
    left.body = {0, 0, -8};
    left.hipL = {-30, 0, 0};
    left.hipR = {20, 0, 0};
    left.kneeR = {30, 0, 0};
    left.shoulderL = {0, 0, -70};
    left.shoulderR = {0, 0, 70};
    HumanPose mid = rest;
    mid.hipsY = kHipHeight + 0.04f;
    mid.shoulderL = {0, 0, -20};
    mid.shoulderR = {0, 0, 20};
    Key(c.run, 0, left);
    Key(c.run, 0.15f, mid);
    Key(c.run, 0.3f, Mirror(left));
    Key(c.run, 0.45f, mid);
    Key(c.run, 0.6f, left);

    // Both keys hold the rest pose, and unlike the other two attack clips this one has no hit or
    // end event. The shot therefore cannot be timed from the clip; the state only keeps the body
    // still for 0.6 seconds.
    c.attack = engine::AnimationClip("Attaking", 0.6f, false);
    Key(c.attack, 0, rest);
    Key(c.attack, 0.6f, rest);
    return c;
}

const BossClips& AxeClips() {
    static const BossClips c = MakeAxeClips();
    return c;
}
const BossClips& ScarecrowClips() {
    static const BossClips c = MakeScarecrowClips();
    return c;
}
const BossClips& ChickenManClips() {
    static const BossClips c = MakeChickenManClips();
    return c;
}

// Run, Idle and "Attaking", the trigger that starts a swing from either upright state, and the
// stand-up states the enemy animator knows (a boss is never knocked down, but the names exist).
void AddBossAnimator(GameObject* model, const BossClips& clips) {
    auto* anim = model->AddComponent<engine::Animator>();
    anim->AddState("Run", &clips.run);
    anim->AddState("Idle", &clips.idle);
    // The state name is repeated as plain text in the transitions below, spelled exactly this way;
    // the three places have to match.
    anim->AddState("Attaking", &clips.attack);
    anim->AddState(EnemyAnimator::faceUpAnimName, &HumanoidClips().faceUp);
    anim->AddState(EnemyAnimator::faceDownAnimName, &HumanoidClips().faceDown);
    anim->AddParameter(EnemyAnimator::kAttackTrigger, engine::AnimatorParameterType::Trigger);
    // One transition per upright state, so the trigger starts a swing whether the boss is walking
    // or standing. The blend is kept to 0.05 seconds, short beside a hit event at 0.6 or 1.0.
    for (const char* from : {"Run", "Idle"}) {
        engine::AnimatorTransition t;
        t.from = from;
        t.to = "Attaking";
        t.conditions = {engine::AnimatorCondition{EnemyAnimator::kAttackTrigger}};
        t.duration = 0.05f;
        anim->AddTransition(t);
    }
    engine::AnimatorTransition back;
    back.from = "Attaking";
    back.to = "Run";
    // No condition is set: the swing leaves by exit time alone. A value of 1 is the end of the
    // clip, so the attack plays through before blending into Run, even if it began from Idle.
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0.15f;
    anim->AddTransition(back);
}


// Makes a child node with a particle effect that stays quiet until something plays it. Callers
// that want it running as soon as the object is enabled set playOnEnable back to true on the
// result, as the cyclone and the shot chicken do.
GameObject* Burst(Transform* parent, const char* name, engine::ParticleEffect::Kind kind, const Color& colour,
                  int count, float size, float speed, float lifetime, const Vec3& pos = Vec3(0)) {
    GameObject* go = Node(name, parent, pos);
    auto* fx = go->AddComponent<engine::ParticleEffect>();
    fx->kind = kind;
    fx->color = colour;
    fx->count = count;
    fx->size = size;
    fx->speed = speed;
    fx->lifetime = lifetime;
    fx->radius = 0.3f;
    fx->playOnEnable = false;
    return go;
}

// ---- the Axe -----------------------------------------------------------------------------------
const Color kHood = Color::FromRGB(28, 24, 30);
const Color kEmber = Color::FromRGB(255, 80, 30);

GameObject* BuildAxe(Transform* parent) {
    // The values are given by position, so their order has to follow the fields of KindLook. The
    // first function dresses the rig and the second adds what it carries.
    KindLook look{
        MonsterType::Boss,
        1.85f,
        1.45f,
        Color::FromRGB(205, 140, 105),
        Color::FromRGB(205, 140, 105),
        Color::FromRGB(70, 45, 35),
        kBlack,
        1.0f,
        [](const Rig& r, const KindLook&) {
            // The executioner: a black pointed hood, a leather harness over a bare chest.
            Dome(r, "Hood", kHood, 0.02f);
            // Hood and eye slit are placed in multiples of headRadius and follow the head if its
            // size changes. The harness, belt and pauldrons use fixed offsets from their joints.
            Mesh("HoodPoint", r.head, MeshShape::Cone(r.headRadius * 1.0f, 0.34f, 8), kHood,
                 Vec3(0, r.headRadius * 2.0f, -0.02f), Vec3(-12, 0, 0));
            Mesh("EyeHoles", r.head, MeshShape::Box(Vec3(r.headRadius * 1.4f, 0.07f, 0.04f)), kEmber,
                 Vec3(0, r.headRadius * 1.15f, r.headRadius * 0.98f), Vec3(0), Vec3(1), kEmber);
            Mesh("Harness", r.spine, MeshShape::Box(Vec3(0.1f, 0.62f, 0.34f)), Color::FromRGB(90, 55, 30),
                 Vec3(0, 0.3f, 0), Vec3(0, 0, 30));
            Mesh("Belt", r.spine, MeshShape::Torus(0.33f, 0.05f, 14, 6), Color::FromRGB(90, 55, 30),
                 Vec3(0, 0.02f, 0));
            for (Transform* sh : {r.shoulderL, r.shoulderR})
                Mesh("Pauldron", sh, MeshShape::Sphere(0.15f, 8), kDarkSteel, Vec3(0, 0.02f, 0), Vec3(0),
                     Vec3(1.2f, 0.8f, 1.1f));
        },
        [](const Rig& r, const KindLook&) -> GameObject* {
            // The great axe: a long haft with a double head, its edges glowing.
            Transform* grip = Grip(r);
            // The 90 degrees about X lay the haft along the grip's z axis. The blades sit near its
            // far end at z = 0.9, one above and one below.
            Mesh("Haft", grip, MeshShape::Cylinder(0.04f, 1.3f, 6), kWood, Vec3(0, 0, 0.35f), Vec3(90, 0, 0));
            Mesh("AxeBlade_A", grip, MeshShape::Box(Vec3(0.05f, 0.5f, 0.36f)), kSteel, Vec3(0, 0.22f, 0.9f));
            Mesh("AxeBlade_B", grip, MeshShape::Box(Vec3(0.05f, 0.5f, 0.36f)), kSteel, Vec3(0, -0.22f, 0.9f));
            // The glowing strip straddles the blade's rim: the blade is centred at 0.22 and 0.5
            // tall, so it ends at 0.47, and the strip is centred at 0.48. The lower one mirrors
            // it.
            Mesh("Edge_A", grip, MeshShape::Box(Vec3(0.06f, 0.06f, 0.38f)), kEmber, Vec3(0, 0.48f, 0.9f),
                 Vec3(0), Vec3(1), kEmber);
            Mesh("Edge_B", grip, MeshShape::Box(Vec3(0.06f, 0.06f, 0.38f)), kEmber, Vec3(0, -0.48f, 0.9f),
                 Vec3(0), Vec3(1), kEmber);
            return nullptr;
        }};
    HumanoidBody body = BuildHumanoidBody(look, parent, BossNameText(BossName::Axe));
    GameObject* root = body.root;
    AddBossAnimator(body.model, AxeClips());

    auto* boss = bosskit::AddBossComponents<AxeBoss>(root, AxeBossAsset());
    // Where the axe lands: in front of the boss, at the reach of its arms and haft.
    GameObject* skillPos = Node("skillPos", &root->transform, Vec3(0, 0.05f, 2.4f));
    // The landing point, the warning, the trigger box and the dust all use z = 2.4 in front of the
    // boss. They are separate literals, so a change of reach has to be made in four places.
    boss->skillPos = &skillPos->transform;
    boss->warning = AddDiscWarning(&root->transform, 1.9f, 1.0f, Vec3(0, 0.04f, 2.4f));

    GameObject* blow = Node("AxeSkill", &root->transform, Vec3(0, 1, 2.4f));
    auto* box = blow->AddComponent<engine::BoxCollider>();
    // Centred 1 above the ground with a height of 2, the box reaches from the ground up to 2 and
    // covers 3.4 in both ground directions.
    box->SetSize(Vec3(3.4f, 2, 3.4f));
    box->SetTrigger(true);
    blow->AddComponent<AxeSkill>()->Damage = kAxeSkillDamage;
    // Switched off once it is fully set up, so the trigger is not live while the boss is only
    // walking. The bridge below gets hold of it as `skillOb`.
    blow->SetActive(false);

    // Placed on the model, the object that carries the Animator, and not on the root where the
    // boss component lives.
    auto* bridge = body.model->AddComponent<AnimSkillAxe>();
    bridge->skillOb = blow;
    // Hung on the model's parent, so movement of the model's own transform does not carry the dust
    // along.
    GameObject* dust = Burst(body.model->transform.parent(), "AxeDust", engine::ParticleEffect::Kind::Ring,
                             Color::FromRGB(170, 140, 100), 40, 0.7f, 7, 0.6f, Vec3(0, 0.2f, 2.4f));
    bridge->fx = dust->GetComponent<engine::ParticleEffect>();

    AddShadow(root, 2.4f);
    // The bar's height scales with the figure: a size of 1.85 puts it at about 4.35. Change the
    // look's size and the bar moves with it.
    AddHealthBar(root, 2.35f * look.size);
    return root;
}

// ---- the Scarecrow -----------------------------------------------------------------------------
const Color kBurlap = Color::FromRGB(200, 170, 115);

GameObject* BuildCycloneObject(Transform* parent) {
    GameObject* root = E().CreateGameObject("Cyclone", parent);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the cyclone is moved by code and not by forces. The body
    // still lets its trigger sphere report overlaps as it travels.
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    auto* ball = root->AddComponent<engine::SphereCollider>();
    ball->SetRadius(0.9f);
    // Raised by 1 with a radius of 0.9, the sphere covers heights 0.1 to 1.9.
    ball->SetCenter(Vec3(0, 1, 0));
    ball->SetTrigger(true);
    root->AddComponent<CycloneEnemy>();
    // A funnel of rings widening upward, spinning, with straw whirling off it.
    GameObject* spin = Node("Funnel", &root->transform);
    // Only this child rotates. The root keeps its heading, and the collider and the straw effect,
    // which hang on the root, do not turn with the funnel.
    spin->AddComponent<RotateOb>();
    // From bottom to top the radii are 0.35, 0.57, 0.79 and 1.01, at heights 0.3, 0.85, 1.4 and
    // 1.95. The growing sideways shift and tilt of up to 18 degrees make the rotation visible,
    // which perfectly centred rings would hardly show.
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i);
        Mesh("Ring", &spin->transform, MeshShape::Torus(0.35f + 0.22f * f, 0.08f, 12, 4),
             Color(0.85f, 0.8f, 0.65f, 0.75f), Vec3(0.05f * f, 0.3f + 0.55f * f, 0), Vec3(0, 0, 6 * f));
    }
    // Turned over by 180 degrees so the point is at the ground and the funnel opens upward like
    // the rings.
    Mesh("Core", &spin->transform, MeshShape::Cone(0.5f, 2.2f, 8), Color(0.75f, 0.72f, 0.62f, 0.5f),
         Vec3(0, 1.1f, 0), Vec3(180, 0, 0));
    GameObject* straw = Burst(&root->transform, "Straw", engine::ParticleEffect::Kind::Trail, kStraw, 20,
                              0.2f, 1.5f, 0.8f, Vec3(0, 0.8f, 0));
    straw->GetComponent<engine::ParticleEffect>()->playOnEnable = true;
    return root;
}

const engine::Template& CycloneTemplate() {
    static const engine::Template t{"Cyclone", [](Transform* parent) { return BuildCycloneObject(parent); }};
    return t;
}

GameObject* BuildScarecrow(Transform* parent) {
    KindLook look{MonsterType::Boss,
                  1.9f,
                  1.05f,
                  kBurlap,
                  Color::FromRGB(70, 130, 70),
                  Color::FromRGB(60, 80, 150),
                  kWood,
                  1.15f,
                  [](const Rig& r, const KindLook& k) {
                      // A sack head with a stitched grin under a ragged straw hat, straw sticking
                      // out at the cuffs and collar, and the pole it was hung on behind it.
                      Hat(r, kStraw, 0.55f, 0.2f, 0.22f);
                      Mesh("Grin", r.head, MeshShape::Box(Vec3(r.headRadius * 1.2f, 0.04f, 0.04f)), kBlack,
                           Vec3(0, r.headRadius * 0.65f, r.headRadius * 0.95f));
                      // The stitches stand at 0.97 of the head radius, just in front of the grin
                      // at 0.95, so they are not buried in it.
                      for (float side : {-1.0f, 1.0f})
                          Mesh("Stitch", r.head, MeshShape::Box(Vec3(0.02f, 0.1f, 0.03f)), kBlack,
                               Vec3(side * r.headRadius * 0.35f, r.headRadius * 0.65f, r.headRadius * 0.97f));
                      Mesh("Collar", r.spine, MeshShape::Cone(0.3f, 0.18f, 8), kStraw, Vec3(0, 0.6f, 0),
                           Vec3(180, 0, 0));
                      for (Transform* el : {r.elbowL, r.elbowR})
                          Mesh("StrawCuff", el, MeshShape::Cone(0.12f, 0.22f, 6), kStraw, Vec3(0, -0.42f, 0),
                               Vec3(180, 0, 0));
                      // The patch moves forward with the look's bulk so that it keeps to the
                      // chest; at a bulk of 1.05 the offset is 0.161.
                      Mesh("Patch", r.spine, MeshShape::Box(Vec3(0.16f, 0.16f, 0.02f)),
                           Color::FromRGB(190, 60, 50), Vec3(0.1f, 0.35f, 0.16f + 0.02f * (k.bulk - 1)));
                      // Pole and crossbar hang on the spine, so they lean with it when the cast
                      // bends the body.
                      Mesh("Pole", r.spine, MeshShape::Cylinder(0.05f, 2.2f, 6), kWood,
                           Vec3(0, 0.3f, -0.22f));
                      Mesh("CrossBar", r.spine, MeshShape::Cylinder(0.04f, 1.6f, 6), kWood,
                           Vec3(0, 0.48f, -0.22f), Vec3(0, 0, 90));
                      // A crow on its shoulder.
                      Mesh("Crow", r.shoulderL, MeshShape::Sphere(0.1f, 6), kBlack, Vec3(0, 0.12f, 0),
                           Vec3(0), Vec3(0.8f, 0.9f, 1.3f));
                      Mesh("CrowBeak", r.shoulderL, MeshShape::Cone(0.03f, 0.08f, 4), kGold,
                           Vec3(0, 0.15f, 0.14f), Vec3(90, 0, 0));
                  },
                  [](const Rig& r, const KindLook&) -> GameObject* {
                      // A sickle in its right hand.
                      Transform* grip = Grip(r);
                      Mesh("SickleHandle", grip, MeshShape::Cylinder(0.03f, 0.4f, 6), kWood, Vec3(0, 0, 0.1f),
                           Vec3(90, 0, 0));
                      Mesh("SickleBlade", grip, MeshShape::Torus(0.2f, 0.025f, 10, 3), kSteel,
                           Vec3(0, 0.15f, 0.4f), Vec3(0, 90, 0));
                      return nullptr;
                  }};
    HumanoidBody body = BuildHumanoidBody(look, parent, BossNameText(BossName::Scarecrow));
    GameObject* root = body.root;
    AddBossAnimator(body.model, ScarecrowClips());
    auto* boss = bosskit::AddBossComponents<Scarecrow>(root, ScarecrowAsset());

    // The three throw directions: ahead and a wide fork to each side. Each shows its line.
    GameObject* skills = Node("Skills", &root->transform);
    // The node carries the yaw and the warning is its child, so the offset of 0.8 runs along the
    // throw direction. The same order, -35, 0, 35, goes into the children of Skills and into the
    // boss's warnings, so an index means the same direction in both.
    for (float yaw : {-35.0f, 0.0f, 35.0f}) {
        GameObject* dir = Node("Throw", &skills->transform, Vec3(0), engine::math::Euler(0, yaw, 0));
        boss->warnings.push_back(AddLineWarning(&dir->transform, 14, 1.8f, 0.6f, Vec3(0, 0.04f, 0.8f),
                                                Color(1, 0.55f, 0.1f, 0.45f)));
    }
    GameObject* swirl = Burst(&root->transform, "StrawSwirl", engine::ParticleEffect::Kind::Ring, kStraw, 40,
                              0.35f, 5, 0.9f, Vec3(0, 0.3f, 0));
    boss->particleSystems.push_back(swirl->GetComponent<engine::ParticleEffect>());

    auto* bridge = body.model->AddComponent<AnimSkillScarecrow>();
    bridge->Skills = &skills->transform;
    // Hands over the address of the static template, not a cyclone; none exists until something
    // builds one from it.
    bridge->cyclone = &CycloneTemplate();

    AddShadow(root, 2.0f);
    AddHealthBar(root, 2.35f * look.size);
    return root;
}

// ---- the Chicken Man ---------------------------------------------------------------------------
GameObject* BuildShotChicken(Transform* parent) {
    // Begins as the ordinary chicken and is then altered, so changes to that minion's template
    // show up here as well.
    GameObject* chick = EnemyTemplate(MonsterType::Chicken)->build(parent);
    chick->name = "ShotChicken";
    if (auto* enemy = chick->GetComponent<EnemyBase>()) {
        enemy->enemyInfo = &ShotChickenAsset();
        // Runs after the asset has been swapped, so it works from the shot chicken's data and not
        // the minion's. Without an EnemyBase on the object the whole step is skipped.
        enemy->Init();
    }
    // Feathers streaming behind it in flight, and a little bigger than the minions.
    if (Transform* model = chick->transform.Find("Model")) model->SetLocalScale(Vec3(1.2f));
    GameObject* trail = Burst(&chick->transform, "Feathers", engine::ParticleEffect::Kind::Trail, kWhite, 18,
                              0.18f, 1, 0.5f, Vec3(0, 0.5f, 0));
    trail->GetComponent<engine::ParticleEffect>()->playOnEnable = true;
    return chick;
}

const engine::Template& ShotChickenTemplate() {
    static const engine::Template t{"ShotChicken",
                                    [](Transform* parent) { return BuildShotChicken(parent); }};
    return t;
}

GameObject* BuildChickenMan(Transform* parent) {
    // Named as locals because the dressing function below uses red and yellow; it captures them by
    // value and so does not depend on this call's variables.
    const Color red = Color::FromRGB(220, 30, 30);
    const Color yellow = Color::FromRGB(250, 200, 40);
    const Color orange = Color::FromRGB(240, 150, 30);
    KindLook look{
        MonsterType::Boss,
        2.0f,
        1.6f,
        Color::FromRGB(235, 190, 150),
        kWhite,
        yellow,
        orange,
        1.1f,
        [red, yellow](const Rig& r, const KindLook& k) {
            // A big man in a chicken suit: the hood with comb and beak, wings on the
            // arms, tail feathers, and a red wattle.
            Dome(r, "ChickenHood", kWhite, 0.05f);
            // Four spheres run from z = 0.1 back to -0.14 in steps of 0.08. The step equals their
            // radius, so they overlap into one ridge.
            for (int i = 0; i < 4; ++i)
                Mesh("Comb", r.head, MeshShape::Sphere(0.08f, 6), red,
                     Vec3(0, r.headRadius * 2.05f, 0.1f - 0.08f * static_cast<float>(i)));
            Mesh("Beak", r.head, MeshShape::Cone(0.09f, 0.22f, 6), yellow,
                 Vec3(0, r.headRadius * 1.7f, r.headRadius * 1.05f), Vec3(90, 0, 0));
            Mesh("Wattle", r.head, MeshShape::Sphere(0.06f, 6), red,
                 Vec3(0, r.headRadius * 0.4f, r.headRadius * 0.95f));
            Mesh("Belly", r.spine, MeshShape::Sphere(0.36f * k.bulk, 10), kWhite, Vec3(0, 0.22f, 0.08f),
                 Vec3(0), Vec3(1, 0.9f, 0.8f));
            for (Transform* sh : {r.shoulderL, r.shoulderR})
                Mesh("Wing", sh, MeshShape::Box(Vec3(0.08f, 0.55f, 0.45f)), kWhite, Vec3(0, -0.28f, -0.12f));
            // Spreads three feathers like a fan: x runs -0.12, 0, 0.12 while the roll runs -20, 0,
            // 20 degrees.
            for (int i = 0; i < 3; ++i)
                HipsMesh("TailFeather", r.hips, MeshShape::Box(Vec3(0.08f, 0.5f, 0.12f)), kWhite,
                         Vec3(-0.12f + 0.12f * static_cast<float>(i), 0.25f, -0.3f),
                         Vec3(-35, 0, -20 + 20 * static_cast<float>(i)));
        },
        [](const Rig& r, const KindLook&) -> GameObject* {
            // A basket of chickens on its left arm: its ammunition.
            Mesh("Basket", r.elbowL, MeshShape::Cylinder(0.24f, 0.22f, 10), kWood, Vec3(0, -0.38f, 0.18f));
            for (int i = 0; i < 2; ++i)
                Mesh("BasketChick", r.elbowL, MeshShape::Sphere(0.1f, 6), kWhite,
                     Vec3(-0.08f + 0.16f * static_cast<float>(i), -0.25f, 0.18f));
            return nullptr;
        }};
    HumanoidBody body = BuildHumanoidBody(look, parent, BossNameText(BossName::CHICKENMAN));
    GameObject* root = body.root;
    AddBossAnimator(body.model, ChickenManClips());
    auto* boss = bosskit::AddBossComponents<ChickenManBoss>(root, ChickenManAsset());
    // Two different templates: the plain minion here, and for Bullet the altered chicken with its
    // own data, larger model and feather trail.
    boss->miniChicken = EnemyTemplate(MonsterType::Chicken);
    boss->Bullet = &ShotChickenTemplate();
    // The shooting point is in front of the boss at height 1.6 and the spawning point is on the
    // ground behind it. Both are children of the root and turn with it.
    boss->shootPos = &Node("shootPos", &root->transform, Vec3(0, 1.6f, 1.2f))->transform;
    boss->spawnPos = &Node("spawnPos", &root->transform, Vec3(0, 0, -2.2f))->transform;
    // The shot's path: from the boss to where the chicken lands, ten units ahead of the aim.
    boss->fxline =
        AddLineWarning(&root->transform, 11.2f, 1.6f, ChickenManBoss::kAimSeconds, Vec3(0, 0.04f, 0.6f));

    AddShadow(root, 2.6f);
    return root;
}

const engine::Template& AxeTemplate() {
    // The template takes its name from the same BossNameText value that BuildAxe gives the body,
    // so the two cannot drift apart. The other two bosses do likewise.
    static const engine::Template t{BossNameText(BossName::Axe),
                                    [](Transform* parent) { return BuildAxe(parent); }};
    return t;
}
const engine::Template& ScarecrowTemplate() {
    static const engine::Template t{BossNameText(BossName::Scarecrow),
                                    [](Transform* parent) { return BuildScarecrow(parent); }};
    return t;
}
const engine::Template& ChickenManTemplate() {
    static const engine::Template t{BossNameText(BossName::CHICKENMAN),
                                    [](Transform* parent) { return BuildChickenMan(parent); }};
    return t;
}

}  // namespace

std::vector<const engine::Template*> Map1BossTemplates() {
    // Creates the templates if needed but builds no boss. The pointers refer to statics that last
    // as long as the program, so the caller must not delete them; only the vector is a new copy on
    // each call.
    return {&AxeTemplate(), &ScarecrowTemplate(), &ChickenManTemplate()};
}

}  // namespace game::content
