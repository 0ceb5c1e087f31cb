/*
 * Builds the three bosses of map 2 and the spear hazard entirely in code: poses and clips,
 * animator graphs, body meshes, hitboxes, warning strips and stat assets. Map2BossTemplates hands
 * out templates whose callbacks run the Build functions. Each of these makes a humanoid body,
 * hangs a weapon on its grip, puts the animator and an animation bridge on the model, then adds
 * the boss component to the root and fills in its pointers. Clips, stat assets and templates are
 * function-local statics, made on first use and shared by every boss built afterwards, so treat
 * them as read-only.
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
#include "game/content/Map2BossContent.h"
#include "game/content/RigKit.h"
#include "game/content/WarningMarkers.h"
#include "game/enemies/AnimGettingUp.h"
#include "game/enemies/AnimSkillBomber.h"
#include "game/enemies/AnimSkillSpearman.h"
#include "game/enemies/Bomber.h"
#include "game/enemies/BomberSkill.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/JumpPunchSkill.h"
#include "game/enemies/Knight.h"
#include "game/enemies/KnightAnimSkill.h"
#include "game/enemies/Monster.h"
#include "game/enemies/SpearSkill.h"
#include "game/enemies/Spearman.h"
#include "game/waves/SpearEvent.h"

namespace game::content {

namespace {

using namespace rig;
using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorTransition;
using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::ParticleEffect;
using engine::Transform;
using engine::Vec3;

// Dereferences the current engine without a check, so builders may run only while an engine is
// current.
engine::Engine& E() {
    return *engine::Engine::Current();
}

// ---- data assets ---------------------------------------------------------------------------

// ---- effects -------------------------------------------------------------------------------
ParticleEffect* Effect(Transform* parent, const char* name, ParticleEffect::Kind kind, const Color& c,
                       int count, float size, float speed, float lifetime, const Vec3& pos = Vec3(0)) {
    // The position is local to the parent. The effects made here hang on a root, not on the scaled
    // model, so their offsets and sizes are not multiplied by the boss's size.
    GameObject* go = E().CreateGameObject(name, parent);
    go->transform.SetLocalPosition(pos);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->kind = kind;
    fx->color = c;
    fx->count = count;
    fx->size = size;
    fx->speed = speed;
    fx->lifetime = lifetime;
    // Keeps the effect quiet when its object is activated. The caller stores the returned pointer
    // in a component, which decides when to play it.
    fx->playOnEnable = false;
    return fx;
}

// ---- clips ---------------------------------------------------------------------------------
HumanPose Stance() {
    // The base pose that the clips below copy and alter; joints not set here keep HumanPose's
    // defaults. On the shoulder, a positive X swings the arm back and a negative one lifts it
    // forward: -90 is level, about -170 overhead.
    HumanPose p;
    p.hipsY = kHipHeight - 0.04f;
    p.hipL = {-15, 0, 0};
    p.hipR = {12, 0, 0};
    p.kneeL = {10, 0, 0};
    p.kneeR = {15, 0, 0};
    p.elbowL = p.elbowR = {-30, 0, 0};
    return p;
}

// Each clip's length equals the time of its last key in Clips(), so the two must be changed
// together. RushWind alone loops, since the wind-up lasts until a flag is cleared, and its first
// and last keys are the same pose so that the repeat shows no jump.
struct Map2Clips {
    AnimationClip bomberThrow{"Attaking", 1.1f, false};
    AnimationClip knightSlash{"Attaking", 1.3f, false};
    AnimationClip spearRushWind{"RushWind", 0.5f, true};
    AnimationClip spearDash{"Dash", 0.6f, false};
    AnimationClip spearJump{"Jump", 1.8f, false};
    AnimationClip spearThrow{"Throw", 1.0f, false};
};

// The lambda fills the clips once, on the first call. Animators keep pointers into the returned
// object, so it has to stay at one address for the whole run and must not be rebuilt or returned
// by value.
const Map2Clips& Clips() {
    static const Map2Clips clips = [] {
        Map2Clips c;
        const HumanPose stance = Stance();

        // The bomb is swung back low and lobbed overhand; it leaves the hand at 0.6 s.
        HumanPose back = stance;
        back.shoulderR = {60, 0, 20};
        back.spine = {-10, 0, 0};
        back.body = {-5, 0, 0};
        HumanPose lob = stance;
        lob.shoulderR = {-150, 0, 5};
        lob.elbowR = {-10, 0, 0};
        lob.spine = {15, 0, 0};
        Key(c.bomberThrow, 0, stance);
        Key(c.bomberThrow, 0.45f, back);
        Key(c.bomberThrow, 0.6f, lob);
        Key(c.bomberThrow, 0.85f, stance);
        Key(c.bomberThrow, 1.1f, stance);
        // The start event shares its time with the lob key, so the throw is signalled just as the
        // arm is fully over; move one and the other must follow. The end event comes at 0.95 s,
        // after the arm is back in stance at 0.85 s and before the clip ends at 1.1 s.
        c.bomberThrow.AddEvent(0.6f, AnimSkillBomber::kStartSkillEvent)
            .AddEvent(0.95f, AnimSkillBomber::kEndSkillEvent);

        // The sword is raised high over the shoulder and comes down across the front at 0.8 s.
        HumanPose raise = stance;
        raise.shoulderR = {-170, 0, 25};
        raise.elbowR = {-40, 0, 0};
        raise.spine = {-12, 0, 0};
        HumanPose cut = stance;
        cut.shoulderR = {-40, 0, -30};
        cut.elbowR = {-5, 0, 0};
        cut.spine = {20, 0, 0};
        cut.body = {8, 0, 0};
        Key(c.knightSlash, 0, stance);
        Key(c.knightSlash, 0.65f, raise);
        // The downswing takes only 0.17 s, from 0.65 to 0.82. The cut is then keyed twice to hold
        // it until 1.05 s, so the blade stays low for the whole span between the hit event at 0.8
        // s and the end event at 1.05 s.
        Key(c.knightSlash, 0.82f, cut);
        Key(c.knightSlash, 1.05f, cut);
        Key(c.knightSlash, 1.3f, stance);
        c.knightSlash.AddEvent(0.8f, kAttackHitEvent).AddEvent(1.05f, kAttackEndEvent);

        // Crouched behind the levelled spear while the dash winds up.
        HumanPose crouch = stance;
        crouch.hipsY = kHipHeight - 0.2f;
        crouch.body = {20, 0, 0};
        crouch.hipL = {-50, 0, 0};
        crouch.kneeL = {70, 0, 0};
        crouch.hipR = {30, 0, 0};
        crouch.kneeR = {60, 0, 0};
        crouch.shoulderR = {-70, 0, 10};
        crouch.elbowR = {-10, 0, 0};
        HumanPose crouch2 = crouch;
        // A dip of 0.03 halfway through, so that the looping wind-up breathes instead of freezing.
        crouch2.hipsY -= 0.03f;
        Key(c.spearRushWind, 0, crouch);
        Key(c.spearRushWind, 0.25f, crouch2);
        Key(c.spearRushWind, 0.5f, crouch);
        HumanPose lunge = crouch;
        lunge.body = {30, 0, 0};
        lunge.shoulderR = {-90, 0, 0};
        lunge.elbowR = {0, 0, 0};
        // Starts in the same crouch the wind-up loops around, so the change from RushWind to Dash
        // blends between nearly equal poses. The lunge is reached at 0.15 s and held to the end.
        Key(c.spearDash, 0, crouch);
        Key(c.spearDash, 0.15f, lunge);
        Key(c.spearDash, 0.6f, lunge);

        // The leap: a crouch, high in the air, and the landing at 1.2 s.
        HumanPose air = stance;
        // The height of the leap lies in the pose, not in any movement of the root: the hips go
        // from kHipHeight - 0.2 in the crouch to kHipHeight + 1.3, a rise of 1.5 in rig units.
        air.hipsY = kHipHeight + 1.3f;
        air.hipL = air.hipR = {-60, 0, 0};
        air.kneeL = air.kneeR = {100, 0, 0};
        air.shoulderR = {-170, 0, 10};
        air.shoulderL = {-120, 0, -20};
        HumanPose land = crouch;
        land.shoulderR = {-40, 0, 0};
        Key(c.spearJump, 0, crouch);
        Key(c.spearJump, 0.2f, crouch);
        Key(c.spearJump, 0.7f, air);
        Key(c.spearJump, 1.2f, land);
        Key(c.spearJump, 1.5f, land);
        Key(c.spearJump, 1.8f, stance);
        // The hit event falls on the landing key and the end event on the last key of the held
        // landing pose. The jump's own end event comes 0.05 s before the clip's end at 1.8 s, so
        // it fires while the Jump state is still playing, ahead of the exit to Run.
        c.spearJump.AddEvent(1.2f, kAttackHitEvent)
            .AddEvent(1.5f, kAttackEndEvent)
            .AddEvent(1.75f, AnimSkillSpearman::kEndJumpEvent);

        // The spear hurled up into the sky, to come down as the rain.
        HumanPose hold = stance;
        hold.shoulderR = {-90, 0, 40};
        hold.spine = {-15, 0, 0};
        HumanPose hurl = stance;
        hurl.shoulderR = {-175, 0, 0};
        hurl.elbowR = {0, 0, 0};
        hurl.spine = {-20, 0, 0};
        // This clip carries no events, unlike the throw, slash and jump. The release at 0.8 s is
        // only a pose, so code that wants to act at that moment has to keep time itself.
        Key(c.spearThrow, 0, stance);
        Key(c.spearThrow, 0.6f, hold);
        Key(c.spearThrow, 0.8f, hurl);
        Key(c.spearThrow, 1.0f, stance);
        return c;
    }();
    return clips;
}

// A transition driven by one parameter. The default mode suits triggers and flags that start a
// move; IfNot is for leaving a state once a flag is cleared. Exit time is left at the engine's
// default.
AnimatorTransition When(const char* from, const char* to, const char* param,
                        AnimatorConditionMode mode = AnimatorConditionMode::If, float fade = 0.05f) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = {AnimatorCondition{param, mode}};
    t.duration = fade;
    return t;
}

// A transition without conditions, taken when the source clip has played through. The exit time is
// a fraction of the clip, so 1 fits both the 0.6 s dash and the 1.8 s jump.
AnimatorTransition AtEnd(const char* from, const char* to, float fade = 0.1f) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.hasExitTime = true;
    t.exitTime = 1;
    t.duration = fade;
    return t;
}

// Run, Idle, the boss's own "Attaking" and the knock-down states every enemy model has.
engine::Animator* BossAnimator(GameObject* model, const AnimationClip* attack) {
    // The attack clip may be null, for a boss that adds its own move states afterwards. The graph
    // then has no "Attaking" state or transitions to it, though the attack trigger is still
    // declared. State names are matched as plain strings, so the odd spelling must be the same
    // everywhere.
    const EnemyClips& base = HumanoidClips();
    auto* anim = model->AddComponent<engine::Animator>();
    anim->AddState("Run", &base.run);
    anim->AddState("Idle", &base.idle);
    if (attack) anim->AddState("Attaking", attack);
    anim->AddState(EnemyAnimator::faceUpAnimName, &base.faceUp);
    anim->AddState(EnemyAnimator::faceDownAnimName, &base.faceDown);
    anim->AddParameter(EnemyAnimator::kAttackTrigger, engine::AnimatorParameterType::Trigger);
    if (attack) {
        for (const char* from : {"Run", "Idle"})
            anim->AddTransition(When(from, "Attaking", EnemyAnimator::kAttackTrigger));
        anim->AddTransition(AtEnd("Attaking", "Run"));
    }
    // No transition leads into the two knock-down states, so code has to enter them by name. From
    // there the way out is automatic: the clip ends, Idle plays once, and the boss is back in Run.
    for (const char* from : {EnemyAnimator::faceUpAnimName, EnemyAnimator::faceDownAnimName})
        anim->AddTransition(AtEnd(from, "Idle", 0.15f));
    anim->AddTransition(AtEnd("Idle", "Run", 0.2f));
    model->AddComponent<AnimGettingUp>();
    return anim;
}


// Fixes the monster type to Boss and leaves the last member null. The decorate callback receives
// the rig's joints, and meshes parented to them move with the animation.
KindLook Look(float size, float bulk, Color skin, Color top, Color bottom, Color shoes, float head,
              std::function<void(const Rig&, const KindLook&)> decorate) {
    return KindLook{MonsterType::Boss,   size,   bulk, skin, top, bottom, shoes, head,
                    std::move(decorate), nullptr};
}

// ---- Bomber --------------------------------------------------------------------------------
const Color kBomb = Color::FromRGB(35, 35, 40);
const Color kFuse = Color::FromRGB(255, 170, 40);

// A round black bomb with a lit fuse, on its own scale 1. The one in the Bomber's hand is made
// from this template, so every throw can copy it.
const engine::Template& BombTemplate() {
    static const engine::Template t{
        "Bomb", [](Transform* parent) {
            GameObject* go = Node("Bomb", parent);
            Mesh("Shell", &go->transform, MeshShape::Sphere(0.38f, 12), kBomb, Vec3(0));
            Mesh("Cap", &go->transform, MeshShape::Cylinder(0.1f, 0.1f, 8), kDarkSteel, Vec3(0, 0.38f, 0));
            Mesh("Fuse", &go->transform, MeshShape::Cylinder(0.025f, 0.18f, 5), kWood, Vec3(0, 0.5f, 0));
            Mesh("Spark", &go->transform, MeshShape::Sphere(0.07f, 6), kFuse, Vec3(0, 0.6f, 0), Vec3(0),
                 Vec3(1), Color::FromRGB(255, 140, 20));
            // Big enough to meet the ground where it comes down; off in the hand.
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetTrigger(true);
            // Half of 1.2 is 0.6, against a shell radius of 0.38, so the trigger reaches the
            // ground 0.22 before the visible bomb would.
            box->SetSize(Vec3(1.2f));
            box->SetEnabled(false);
            go->AddComponent<BomberSkill>();
            return go;
        }};
    return t;
}

// Assembles the Bomber around a single bomb object, which both the animation bridge and the boss
// component point to. Replacing it means updating both pointers.
GameObject* BuildBomber(Transform* parent) {
    const float size = 2.1f;
    KindLook look = Look(
        size, 1.45f, Color::FromRGB(205, 150, 110), Color::FromRGB(70, 95, 55), Color::FromRGB(95, 70, 45),
        kBlack, 1.05f, [](const Rig& r, const KindLook&) {
            // Goggles pushed up on a leather cap, a bandolier of bombs.
            Dome(r, "LeatherCap", Color::FromRGB(110, 70, 40), 0.04f);
            for (float side : {-1.0f, 1.0f})
                Mesh("Goggle", r.head, MeshShape::Cylinder(0.07f, 0.06f, 8), Color::FromRGB(120, 200, 230),
                     Vec3(side * 0.08f, r.headRadius * 1.5f, r.headRadius * 0.95f), Vec3(90, 0, 0), Vec3(1),
                     Color::FromRGB(40, 90, 110));
            Mesh("Bandolier", r.spine, MeshShape::Box(Vec3(0.08f, 0.7f, 0.5f)), kWood, Vec3(0, 0.25f, 0),
                 Vec3(0, 0, 35));
            // Gives centres at (-0.15, 0.10), (0, 0.24) and (0.15, 0.38), a rising diagonal across
            // the chest, with Z at 0.2 to keep the bombs in front of the body.
            for (int i = 0; i < 3; ++i)
                Mesh(
                    "BeltBomb", r.spine, MeshShape::Sphere(0.1f, 8), kBomb,
                    Vec3(-0.15f + 0.15f * static_cast<float>(i), 0.1f + 0.14f * static_cast<float>(i), 0.2f));
            Mesh("BackBomb", r.spine, MeshShape::Sphere(0.32f, 10), kBomb, Vec3(0, 0.35f, -0.35f));
            Mesh("BackFuse", r.spine, MeshShape::Sphere(0.06f, 6), kFuse, Vec3(0, 0.7f, -0.35f), Vec3(0),
                 Vec3(1), Color::FromRGB(255, 140, 20));
        });
    HumanoidBody body = BuildHumanoidBody(look, parent, "Bomber");
    GameObject* root = body.root;
    GameObject* model = body.model;

    // The bomb in the hand, shown at its thrown size.
    Transform* grip = Grip(body.rig);
    GameObject* bomb = E().Instantiate(BombTemplate(), grip);
    bomb->transform.SetLocalPosition(Vec3(0, 0, 0.15f));
    // The grip inherits the model's scale of 2.1, and 1/2.1 (about 0.476) cancels it. The shell
    // therefore shows its true radius of 0.38, and does not change size when it leaves the hand.
    bomb->transform.SetLocalScale(Vec3(1.0f / size));

    BossAnimator(model, &Clips().bomberThrow);
    auto* thrower = model->AddComponent<AnimSkillBomber>();
    thrower->skillOb = bomb;
    // Radius and time come from the skill's own constants, so the disc on the ground keeps
    // matching the blast and the flight when those are tuned.
    thrower->landWarning =
        AddDiscWarning(&root->transform, BomberSkill::kBlastRadius, AnimSkillBomber::kFlightSeconds);

    // Shadow and health bar hang on the unscaled root, so the size has to be multiplied in by
    // hand: 2.1 * 1.45 gives about 3.05 for the shadow, and 2.4 * 2.1 gives 5.04 for the bar.
    AddShadow(root, 1.0f * size * look.bulk);
    AddHealthBar(root, 2.4f * size);
    auto* boss = bosskit::AddBossComponents<Bomber>(root, BomberInfo());
    // Set after the component has been added, so code that runs during the add cannot rely on this
    // pointer yet. The same holds for the fields of the other two bosses.
    boss->skillOb = bomb;
    return root;
}

// ---- Knight --------------------------------------------------------------------------------
GameObject* BuildKnight(Transform* parent) {
    // Size feeds the body, shadow and health bar together, so change it here rather than at its
    // uses. The two colours below are captured by value, because the callback is stored in the
    // look and must not refer to locals.
    const float size = 2.2f;
    const Color plume = Color::FromRGB(200, 30, 40);
    const Color heraldry = Color::FromRGB(40, 70, 170);
    KindLook look =
        Look(size, 1.2f, Color::FromRGB(225, 185, 150), kSteel, kDarkSteel, kDarkSteel, 1.0f,
             [plume, heraldry](const Rig& r, const KindLook&) {
                 // A closed great helm with a red crest, plates and a kite shield.
                 Mesh("GreatHelm", r.head, MeshShape::Cylinder(r.headRadius * 1.1f, r.headRadius * 2.3f, 10),
                      kSteel, Vec3(0, r.headRadius * 1.1f, 0));
                 Mesh("Visor", r.head, MeshShape::Box(Vec3(r.headRadius * 1.6f, 0.04f, 0.05f)), kBlack,
                      Vec3(0, r.headRadius * 1.3f, r.headRadius * 1.1f));
                 Mesh("Crest", r.head, MeshShape::Box(Vec3(0.06f, 0.18f, 0.45f)), plume,
                      Vec3(0, r.headRadius * 2.5f, -0.02f));
                 Mesh("Pauldron_L", r.shoulderL, MeshShape::Sphere(0.16f, 8), kSteel, Vec3(-0.02f, 0.02f, 0),
                      Vec3(0), Vec3(1.2f, 0.8f, 1.2f));
                 Mesh("Pauldron_R", r.shoulderR, MeshShape::Sphere(0.16f, 8), kSteel, Vec3(0.02f, 0.02f, 0),
                      Vec3(0), Vec3(1.2f, 0.8f, 1.2f));
                 Mesh("Tabard", r.spine, MeshShape::Box(Vec3(0.32f, 0.55f, 0.05f)), heraldry,
                      Vec3(0, 0.2f, 0.19f));
                 Mesh("KiteShield", r.elbowL, MeshShape::Box(Vec3(0.07f, 0.8f, 0.5f)), heraldry,
                      Vec3(-0.12f, -0.2f, 0.12f));
                 // The rim is 0.06 larger than the shield both ways, leaving a gold edge of 0.03
                 // all round. It is also thinner and set closer to the arm, so the blue face
                 // stands in front of it and the surfaces do not flicker.
                 Mesh("ShieldRim", r.elbowL, MeshShape::Box(Vec3(0.05f, 0.86f, 0.56f)), kGold,
                      Vec3(-0.1f, -0.2f, 0.12f));
             });
    HumanoidBody body = BuildHumanoidBody(look, parent, "Knight");
    GameObject* root = body.root;
    GameObject* model = body.model;

    Transform* grip = Grip(body.rig);
    // Weapons point along the grip's +Z. Cylinders and cones are built upright along Y, hence the
    // 90 degree turn about X here and on the spears.
    Mesh("Hilt", grip, MeshShape::Cylinder(0.03f, 0.25f, 6), kBlack, Vec3(0, 0, 0.05f), Vec3(90, 0, 0));
    Mesh("Guard", grip, MeshShape::Box(Vec3(0.32f, 0.05f, 0.05f)), kGold, Vec3(0, 0, 0.18f));
    Mesh("Blade", grip, MeshShape::Box(Vec3(0.03f, 0.1f, 1.25f)), kSteel, Vec3(0, 0, 0.82f));
    GameObject* trail = Node("SwordTrail", grip, Vec3(0, 0, 0.85f));
    Mesh("Glow", &trail->transform, MeshShape::Box(Vec3(0.01f, 0.35f, 1.3f)), Color(0.8f, 0.9f, 1, 0.6f),
         Vec3(0), Vec3(0), Vec3(1), Color::FromRGB(150, 190, 255));
    // Hidden until the bridge, which gets it as trailOb, shows it.
    trail->SetActive(false);
    // Spans 0.05 to 1.55 along the grip, while the blade runs from 0.195 to 1.445. The box is also
    // far thicker than the blade, so a near miss still counts. It is a child of the grip and
    // follows the swing.
    GameObject* sword = WeaponHitbox(grip, Vec3(0, 0, 0.8f), Vec3(0.6f, 0.6f, 1.5f), MonsterType::Boss);

    BossAnimator(model, &Clips().knightSlash);
    auto* bridge = model->AddComponent<KnightAnimSkill>();
    bridge->skillOb = sword;
    bridge->trailOb = trail;

    AddShadow(root, 1.0f * size * look.bulk);
    AddHealthBar(root, 2.4f * size);
    auto* boss = bosskit::AddBossComponents<Knight>(root, KnightInfo());
    boss->skillOb = sword;
    // The last number before the offset, 0.8, equals the time of the hit event in knightSlash.
    // Retime the slash and this strip should be retimed with it.
    boss->fxLine = AddLineWarning(&root->transform, 5.5f, 3.0f, 0.8f, Vec3(0, 0, 0.5f));
    boss->fxHeal = Effect(&root->transform, "fxHeal", ParticleEffect::Kind::Sparks,
                          Color::FromRGB(110, 240, 120), 40, 0.3f, 4, 1.0f, Vec3(0, 2, 0));
    boss->fxShield = Effect(&root->transform, "fxShield", ParticleEffect::Kind::Ring,
                            Color::FromRGB(140, 230, 255), 36, 0.4f, 5, 0.6f, Vec3(0, 1, 0));
    // The sphere of radius 1.6 is stretched by 1.4 to a half height of 2.24. Centred at 2.1 it
    // reaches from just below the ground to 4.34, enough to wrap the whole body. It starts hidden.
    GameObject* bubble = Node("ShieldBubble", &root->transform, Vec3(0, 2.1f, 0));
    Mesh("Bubble", &bubble->transform, MeshShape::Sphere(1.6f, 14), Color(0.55f, 0.85f, 1, 0.3f), Vec3(0),
         Vec3(0), Vec3(1, 1.4f, 1), Color::FromRGB(40, 90, 140));
    bubble->SetActive(false);
    boss->shieldBubble = bubble;
    return root;
}

// ---- Spearman ------------------------------------------------------------------------------
GameObject* BuildSpearman(Transform* parent) {
    // The most involved of the three: it extends the shared animator with four move states and
    // carries two separate hit volumes, one for the landing and one for the rush.
    const float size = 2.4f;
    const Color crimson = Color::FromRGB(170, 25, 35);
    KindLook look =
        Look(size, 1.05f, Color::FromRGB(215, 165, 125), crimson, kBlack, kGold, 1.0f,
             [crimson](const Rig& r, const KindLook&) {
                 // A tall gilded helmet with a red tassel and a long cape.
                 Mesh("Helmet", r.head, MeshShape::Cone(r.headRadius * 1.15f, 0.5f, 10), kGold,
                      Vec3(0, r.headRadius * 1.9f, 0));
                 Mesh("Tassel", r.head, MeshShape::Cone(0.09f, 0.3f, 6), crimson,
                      Vec3(0, r.headRadius * 3.4f, 0), Vec3(180, 0, 0));
                 Mesh("Cape", r.spine, MeshShape::Box(Vec3(0.55f, 0.95f, 0.04f)), crimson,
                      Vec3(0, 0.05f, -0.22f), Vec3(-10, 0, 0));
                 Mesh("Collar", r.spine, MeshShape::Torus(0.2f, 0.05f, 12, 6), kGold, Vec3(0, 0.52f, 0));
             });
    HumanoidBody body = BuildHumanoidBody(look, parent, "Spearman");
    GameObject* root = body.root;
    GameObject* model = body.model;

    Transform* grip = Grip(body.rig);
    // Shaft, head and tassel share one node so that the boss can handle the whole spear through
    // the single pointer SpearObSkin.
    GameObject* spear = Node("SpearObSkin", grip);
    Mesh("Shaft", &spear->transform, MeshShape::Cylinder(0.03f, 2.2f, 6), kWood, Vec3(0, 0, 0.5f),
         Vec3(90, 0, 0));
    Mesh("Head", &spear->transform, MeshShape::Cone(0.08f, 0.35f, 6), kSteel, Vec3(0, 0, 1.75f),
         Vec3(90, 0, 0));
    Mesh("Tassel", &spear->transform, MeshShape::Sphere(0.07f, 6), crimson, Vec3(0, 0, 1.5f));

    // No attack clip is passed, as each of its moves gets a state of its own below.
    auto* anim = BossAnimator(model, nullptr);
    const Map2Clips& clips = Clips();
    anim->AddState("RushWind", &clips.spearRushWind);
    anim->AddState("Dash", &clips.spearDash);
    anim->AddState("Jump", &clips.spearJump);
    anim->AddState("Throw", &clips.spearThrow);
    anim->AddParameter("Rush", engine::AnimatorParameterType::Bool);
    anim->AddParameter(AnimSkillSpearman::kJumpFlag, engine::AnimatorParameterType::Bool);
    anim->AddParameter("Throw", engine::AnimatorParameterType::Trigger);
    for (const char* from : {"Run", "Idle"}) {
        anim->AddTransition(When(from, "RushWind", "Rush"));
        // The jump flag is a Bool and is not used up by the transition. It has to be false again
        // by the time Jump returns to Run, or the leap starts over.
        anim->AddTransition(When(from, "Jump", AnimSkillSpearman::kJumpFlag));
        anim->AddTransition(When(from, "Throw", "Throw"));
    }
    // A rush takes two steps: setting Rush enters the looping wind-up, clearing it releases the
    // dash. Dash can be reached only this way, and while Rush stays true the boss keeps winding
    // up.
    anim->AddTransition(When("RushWind", "Dash", "Rush", AnimatorConditionMode::IfNot));
    anim->AddTransition(AtEnd("Dash", "Run"));
    anim->AddTransition(AtEnd("Jump", "Run", 0.15f));
    anim->AddTransition(AtEnd("Throw", "Run"));

    // The landing's shock around its feet, and the dust it leaves.
    GameObject* punch = Node("JumpPunch", &root->transform, Vec3(0, 0.6f, 0));
    auto* sphere = punch->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(3.0f);
    auto* punchSkill = punch->AddComponent<JumpPunchSkill>();
    // Inactive at first, so its trigger touches nobody until the landing. The bridge gets this
    // object, while the boss gets the JumpPunchSkill component on it; both refer to the same
    // shock.
    punch->SetActive(false);
    GameObject* rush = Node("RushHit", &root->transform, Vec3(0, 1.0f, 0.8f));
    auto* rushBox = rush->AddComponent<engine::BoxCollider>();
    rushBox->SetTrigger(true);
    // Placed at (0, 1.0, 0.8), the box covers the ground up to 2.0 and from 0.3 behind the root to
    // 1.9 in front. Being on the root, it follows the boss's heading and not the animated pose.
    rushBox->SetSize(Vec3(2.4f, 2.0f, 2.2f));
    rush->AddComponent<EnemySkillDamage>();
    rush->SetActive(false);
    auto* bridge = model->AddComponent<AnimSkillSpearman>();
    bridge->skillOb = punch;
    bridge->fx = Effect(&root->transform, "LandingDust", ParticleEffect::Kind::Ring,
                        Color::FromRGB(200, 170, 120), 40, 0.6f, 9, 0.6f);

    AddShadow(root, 1.0f * size * look.bulk);
    AddHealthBar(root, 2.4f * size);
    auto* boss = bosskit::AddBossComponents<Spearman>(root, SpearmanInfo());
    boss->SpearObSkin = spear;
    boss->rushHit = rush;
    boss->SkillJumpAttack = punchSkill;
    // This is the transform of the model object, not a bone inside the rig.
    boss->rootBone = &model->transform;
    // The strip is 2.6 wide and the rush box 2.4, so the marked lane extends 0.1 past the hit
    // volume on either side.
    boss->fxLine = AddLineWarning(&root->transform, 16, 2.6f, 1.0f, Vec3(0, 0, 0.5f));
    boss->fxRainLine =
        AddLineWarning(&root->transform, 20, 3.4f, 1.0f, Vec3(0), Color(1, 0.45f, 0.1f, 0.45f));
    boss->fxRush = Effect(&root->transform, "fxRush", ParticleEffect::Kind::Trail, Color(1, 0.9f, 0.7f, 0.7f),
                          60, 0.5f, 0, 0.4f, Vec3(0, 1.5f, 0));
    // Effect() has no argument for the duration, so it is set on the component. With a speed of 0
    // the particles stay where they were emitted, which is what draws the trail behind a moving
    // boss.
    boss->fxRush->duration = 1.5f;
    boss->fxWind = Effect(&root->transform, "fxWind", ParticleEffect::Kind::Burst,
                          Color(0.9f, 0.95f, 1, 0.8f), 30, 0.4f, 6, 0.5f, Vec3(0, 1, 0));
    // Only the address of the template is stored. The template is a static, so the pointer stays
    // valid however long the boss lives.
    boss->spearEvent = &SpearEventTemplate();
    return root;
}

}  // namespace

const EnemyScriptable& BomberInfo() {
    // Built on the first call, which avoids any dependence on the order in which globals of
    // different source files are initialised. Every Bomber shares this one object, so per-boss
    // state does not belong in it. The two assets below work the same way.
    static const EnemyScriptable info = bosskit::BossAsset(3200, 10, 3.0f, 14, 3, false);
    return info;
}

const EnemyScriptable& KnightInfo() {
    static const EnemyScriptable info = bosskit::BossAsset(6500, 12, 3.5f, 6, 3, false);
    return info;
}

const EnemyScriptable& SpearmanInfo() {
    static const EnemyScriptable info = bosskit::BossAsset(20000, 18, 3.5f, 15, 5, true);
    return info;
}

const engine::Template& SpearEnemyTemplate() {
    static const engine::Template t{
        SpearSkill::kPoolKey, [](Transform* parent) {
            // The object takes the same key as its template, so the name under which the spear is
            // pooled is defined in one place, SpearSkill.
            GameObject* root = E().CreateGameObject(SpearSkill::kPoolKey, parent);
            auto* rb = root->AddComponent<engine::Rigidbody>();
            rb->SetMass(0.5f);
            auto* box = root->AddComponent<engine::BoxCollider>();
            box->SetTrigger(true);
            // As long as the shaft, from -1.2 to 1.2, but 0.4 thick against the shaft's 0.16. The
            // head, centred at 1.45, sticks out beyond the trigger.
            box->SetSize(Vec3(0.4f, 0.4f, 2.4f));
            // Thick and bright enough to be seen coming down at phone size.
            GameObject* model = Node("Model", &root->transform);
            Mesh("Shaft", &model->transform, MeshShape::Cylinder(0.08f, 2.4f, 6),
                 Color::FromRGB(190, 140, 80), Vec3(0), Vec3(90, 0, 0));
            Mesh("Head", &model->transform, MeshShape::Cone(0.18f, 0.55f, 6), kSteel, Vec3(0, 0, 1.45f),
                 Vec3(90, 0, 0), Vec3(1), Color::FromRGB(60, 60, 70));
            Mesh("Tassel", &model->transform, MeshShape::Sphere(0.13f, 6), Color::FromRGB(200, 30, 40),
                 Vec3(0, 0, 1.1f));
            auto* spear = root->AddComponent<SpearSkill>();
            spear->col = box;
            // The offset of 1 along +Z puts the dust near the leading end, where the spear goes
            // in, instead of at its middle.
            spear->fx = Effect(&root->transform, "Impact", ParticleEffect::Kind::Burst,
                               Color::FromRGB(170, 140, 100), 10, 0.25f, 3, 0.4f, Vec3(0, 0, 1));
            return root;
        }};
    return t;
}

const engine::Template& SpearEventTemplate() {
    static const engine::Template t{"SpearEvent", [](Transform* parent) {
                                        GameObject* root = E().CreateGameObject("SpearEvent", parent);
                                        auto* hazard = root->AddComponent<SpearEvent>();
                                        // Same length, width and colour as the Spearman's
                                        // fxRainLine, so that both rain warnings look alike; only
                                        // the time differs, 1.5 here and 1.0 there. Change the two
                                        // together.
                                        hazard->fxLine =
                                            AddLineWarning(&root->transform, 20, 3.4f, 1.5f, Vec3(0),
                                                           Color(1, 0.45f, 0.1f, 0.45f));
                                        return root;
                                    }};
    return t;
}

// The vector is a fresh copy on each call, but its pointers lead to the same three statics and
// stay valid, so callers may keep them and must not delete them. A new boss of this map needs a
// static here and an entry in the returned list.
std::vector<const engine::Template*> Map2BossTemplates() {
    static const engine::Template bomber{"Bomber", [](Transform* parent) { return BuildBomber(parent); }};
    static const engine::Template knight{"Knight", [](Transform* parent) { return BuildKnight(parent); }};
    static const engine::Template spearman{"Spearman",
                                           [](Transform* parent) { return BuildSpearman(parent); }};
    return {&bomber, &knight, &spearman};
}

}  // namespace game::content
