#include "game/content/SpecialEnemyTemplates.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/content/EnemyKinds.h"
#include "game/enemies/AnimGettingUp.h"
#include "game/enemies/BarrelSkill.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/ShurikenNinja.h"
#include "game/skills/ShurikenRotate.h"

namespace game::content {

namespace {

using namespace rig;
namespace b = enemybones;

engine::Engine& E() {
    return *engine::Engine::Current();
}

constexpr int kExplocePoolSize = 12;

// ---- the rolling barrel -------------------------------------------------------------------------
const Color kStave = Color::FromRGB(158, 102, 52);
const Color kStaveEnd = Color::FromRGB(132, 84, 42);
const Color kLid = Color::FromRGB(96, 60, 30);
const Color kWarningRed = Color::FromRGB(210, 35, 30);
const Color kWarningYellow = Color::FromRGB(250, 210, 40);

struct BarrelClips {
    engine::AnimationClip idle, run, attack, faceUp, faceDown;
};

void KeyBarrel(engine::AnimationClip& c, float t, float rollDegrees, float lift = 0) {
    c.AddPositionKey(b::kHips, t, Vec3(0, kBarrelRadius + lift, 0));
    c.AddRotationKey(b::kHips, t, Euler(rollDegrees, 0, 0));
}

const BarrelClips& TheBarrelClips() {
    static const BarrelClips clips = [] {
        BarrelClips c;
        // One turn covers the barrel's round; at its kind's speed the staves do not slide.
        const EnemyScriptable* info = EnemyKind(MonsterType::BarrelRoller);
        const float speed = info && info->movementSpeedBase > 0 ? info->movementSpeedBase : 3;
        const float turn = 2 * engine::math::kPi * kBarrelRadius / speed;

        c.run = engine::AnimationClip("Run", turn, true);
        // Turning about +X brings the top forward: it rolls the way it faces.
        for (int i = 0; i <= 4; ++i)
            KeyBarrel(c.run, turn * static_cast<float>(i) / 4, 90.0f * static_cast<float>(i));

        c.idle = engine::AnimationClip("Idle", 1, true);
        KeyBarrel(c.idle, 0, 0);
        KeyBarrel(c.idle, 1, 0);

        // Close to the character it hops as it keeps rolling, a last lurch before it blows.
        c.attack = engine::AnimationClip("Attaking", turn, false);
        for (int i = 0; i <= 4; ++i) {
            const float t = turn * static_cast<float>(i) / 4;
            KeyBarrel(c.attack, t, 90.0f * static_cast<float>(i), i == 2 ? 0.2f : 0);
        }

        // Barrels are never knocked over; the stand-ups only keep the enemy's clip set whole.
        c.faceUp = engine::AnimationClip(EnemyAnimator::faceUpAnimName, 0.2f, false);
        KeyBarrel(c.faceUp, 0, 0);
        KeyBarrel(c.faceUp, 0.2f, 0);
        c.faceUp.AddEvent(0.2f, kFinishGettingUpEvent);
        c.faceDown = engine::AnimationClip(EnemyAnimator::faceDownAnimName, 0.2f, false);
        KeyBarrel(c.faceDown, 0, 0);
        KeyBarrel(c.faceDown, 0.2f, 0);
        c.faceDown.AddEvent(0.2f, kFinishGettingUpEvent);
        return c;
    }();
    return clips;
}

void AddBarrelAnimator(GameObject* model) {
    const BarrelClips& clips = TheBarrelClips();
    auto* anim = model->AddComponent<engine::Animator>();
    anim->AddState("Run", &clips.run);
    anim->AddState("Idle", &clips.idle);
    anim->AddState("Attaking", &clips.attack);
    anim->AddState(EnemyAnimator::faceUpAnimName, &clips.faceUp);
    anim->AddState(EnemyAnimator::faceDownAnimName, &clips.faceDown);
    anim->AddParameter(EnemyAnimator::kAttackTrigger, engine::AnimatorParameterType::Trigger);
    using engine::AnimatorCondition;
    using engine::AnimatorTransition;
    for (const char* from : {"Run", "Idle"}) {
        AnimatorTransition t;
        t.from = from;
        t.to = "Attaking";
        t.conditions = {AnimatorCondition{EnemyAnimator::kAttackTrigger}};
        t.duration = 0.05f;
        anim->AddTransition(t);
    }
    for (const char* from :
         {"Attaking", "Idle", EnemyAnimator::faceUpAnimName, EnemyAnimator::faceDownAnimName}) {
        AnimatorTransition t;
        t.from = from;
        t.to = "Run";
        t.hasExitTime = true;
        t.exitTime = 1;
        t.duration = 0.05f;
        anim->AddTransition(t);
    }
    model->AddComponent<AnimGettingUp>();
}

// The barrel lies along X; every part is placed in the barrel's own frame, so it rolls as one.
void BarrelLooks(Transform* barrel) {
    const Vec3 lying(0, 0, 90);
    Mesh("Peasant", barrel, MeshShape::Cylinder(kBarrelRadius, 0.56f, 16), kStave, Vec3(0), lying);
    for (float side : {-1.0f, 1.0f}) {
        Mesh("BarrelEnd", barrel, MeshShape::Cylinder(0.44f, 0.24f, 16), kStaveEnd, Vec3(side * 0.4f, 0, 0),
             lying);
        Mesh("Lid", barrel, MeshShape::Cylinder(0.38f, 0.02f, 14), kLid, Vec3(side * 0.525f, 0, 0), lying);
        Mesh("Hoop", barrel, MeshShape::Torus(kBarrelRadius + 0.006f, 0.03f, 16, 4), kDarkSteel,
             Vec3(side * 0.22f, 0, 0), lying);
        Mesh("Hoop", barrel, MeshShape::Torus(0.446f, 0.03f, 16, 4), kDarkSteel, Vec3(side * 0.46f, 0, 0),
             lying);
        // Warning diamonds on two opposite staves: watching them come over the top is what
        // shows it rolling.
        Mesh("Warning", barrel, MeshShape::Box(Vec3(0.3f, 0.3f, 0.03f)), kWarningRed,
             Vec3(0, 0, side * (kBarrelRadius - 0.005f)), Vec3(0, 0, 45));
        Mesh("WarningDot", barrel, MeshShape::Sphere(0.07f, 8), kWarningYellow,
             Vec3(0, 0, side * (kBarrelRadius + 0.012f)), Vec3(0), Vec3(1, 1, 0.3f));
    }
    // The fuse sits on the axis, so it stays put while the barrel turns.
    Mesh("Fuse", barrel, MeshShape::Cylinder(0.03f, 0.14f, 6), kBlack, Vec3(0.6f, 0, 0), lying);
    engine::MeshRenderer* spark = Mesh("Spark", barrel, MeshShape::Sphere(0.06f, 6), kWarningYellow,
                                       Vec3(0.68f, 0, 0), Vec3(0), Vec3(1), Color::FromRGB(255, 170, 40));
    auto* smoke = spark->gameObject->AddComponent<engine::ParticleEffect>();
    smoke->kind = engine::ParticleEffect::Kind::Smoke;
    smoke->color = Color(0.55f, 0.52f, 0.5f, 0.6f);
    smoke->count = 8;
    smoke->size = 0.14f;
    smoke->speed = 0.6f;
    smoke->lifetime = 0.5f;
}

// ---- the ninja's shuriken -----------------------------------------------------------------------
GameObject* BuildNinjaShuriken(Transform* parent) {
    // Authored at a fifth of its size in the air: the thrower scales it by 5.
    GameObject* root = E().CreateGameObject("ShurikenNinja", parent);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(0.075f);
    root->AddComponent<ShurikenNinja>();

    // Light steel with a red glint, so it never reads as one of the character's own dark stars.
    const Color blade = Color::FromRGB(175, 180, 192);
    const Color glow = Color::FromRGB(70, 8, 8);
    GameObject* model = Node("Model", &root->transform);
    model->AddComponent<ShurikenRotate>();
    Mesh("Hub", &model->transform, MeshShape::Cylinder(0.022f, 0.012f, 8), Color::FromRGB(170, 20, 25),
         Vec3(0));
    for (int i = 0; i < 4; ++i) {
        GameObject* arm =
            Node("Point", &model->transform, Vec3(0), Euler(0, 90.0f * static_cast<float>(i), 0));
        // A cone stands on Y; tipped forward and pressed flat it is one point of the star.
        Mesh("Blade", &arm->transform, MeshShape::Cone(0.022f, 0.064f, 4), blade, Vec3(0, 0, 0.044f),
             Vec3(90, 0, 0), Vec3(1, 1, 0.3f), glow);
    }
    GameObject* trail = Node("Trail", &root->transform);
    auto* fx = trail->AddComponent<engine::ParticleEffect>();
    fx->kind = engine::ParticleEffect::Kind::Trail;
    fx->color = Color(1, 0.3f, 0.25f, 0.6f);
    fx->size = 0.2f;
    fx->count = 70;
    fx->lifetime = 0.14f;
    fx->speed = 0;
    root->SetActive(false);
    return root;
}

// ---- the shield bearer's ram --------------------------------------------------------------------
engine::AnimationClip MakeShieldRam() {
    // Brace behind the shield with the left side turned to the character, drive forward off the
    // back leg, hold, and settle back. The clip's very end releases the bearer.
    engine::AnimationClip c("Attaking", 0.9f, false);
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
    HumanPose brace = stance;
    brace.hipsY = kHipHeight - 0.1f;
    brace.hipsZ = -0.1f;
    brace.body = {10, 50, 0};
    brace.spine = {5, 10, 0};
    brace.shoulderL = {-30, 0, -35};
    brace.elbowL = {-50, 0, 0};
    brace.shoulderR = {20, 0, 10};
    brace.elbowR = {-60, 0, 0};
    brace.hipL = {-30, 0, -10};
    brace.kneeL = {30, 0, 0};
    brace.hipR = {25, 0, 10};
    brace.kneeR = {30, 0, 0};
    HumanPose ram = brace;
    ram.hipsY = kHipHeight - 0.06f;
    ram.hipsZ = 0.35f;
    ram.body = {25, 55, 0};
    ram.spine = {15, 10, 0};
    ram.shoulderL = {-45, 0, -30};
    ram.elbowL = {-40, 0, 0};
    ram.hipL = {-45, 0, -8};
    ram.kneeL = {20, 0, 0};
    ram.hipR = {35, 0, 8};
    ram.kneeR = {10, 0, 0};
    HumanPose hold = ram;
    hold.hipsZ = 0.3f;
    hold.body = {18, 50, 0};
    Key(c, 0, stance);
    Key(c, 0.3f, brace);
    Key(c, 0.45f, ram);
    Key(c, 0.6f, hold);
    Key(c, 0.9f, stance);
    c.AddEvent(0.42f, kAttackHitEvent).AddEvent(0.9f, kAttackEndEvent);
    return c;
}

GameObject* BuildExploce(Transform* parent) {
    GameObject* root = E().CreateGameObject("Exploce", parent);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(kExploceRadius);
    sphere->SetCenter(Vec3(0, 0.9f, 0));
    root->AddComponent<BarrelSkill>();
    // The fireball is the "Bom" effect beside it; this is the ring it throws along the ground
    // and the smoke it leaves.
    GameObject* shock = Node("Shock", &root->transform, Vec3(0, 0.15f, 0));
    auto* ring = shock->AddComponent<engine::ParticleEffect>();
    ring->kind = engine::ParticleEffect::Kind::Ring;
    ring->color = Color::FromRGB(255, 150, 60);
    ring->count = 48;
    ring->size = 0.55f;
    ring->speed = 9;
    ring->lifetime = 0.3f;
    GameObject* smokeNode = Node("Smoke", &root->transform, Vec3(0, 0.6f, 0));
    auto* smoke = smokeNode->AddComponent<engine::ParticleEffect>();
    smoke->kind = engine::ParticleEffect::Kind::Smoke;
    smoke->color = Color(0.35f, 0.32f, 0.3f, 0.7f);
    smoke->count = 40;
    smoke->size = 0.8f;
    smoke->speed = 1.5f;
    smoke->lifetime = 0.8f;
    smoke->radius = 0.6f;
    smoke->duration = 0.3f;
    return root;
}

}  // namespace

GameObject* BuildBarrelBody(Transform* parent) {
    GameObject* root = EnemyRoot(MonsterTypeName(MonsterType::BarrelRoller), parent, 2 * kBarrelRadius,
                                 kBarrelRadius - 0.02f, 3);
    // It lies across the way it rolls.
    if (auto* cap = root->GetComponent<engine::CapsuleCollider>()) {
        cap->SetDirection(0);
        cap->SetHeight(1.06f);
        cap->SetCenter(Vec3(0, kBarrelRadius, 0));
    }
    GameObject* model = Node("Model", &root->transform);
    GameObject* barrel = Node(b::kHips, &model->transform, Vec3(0, kBarrelRadius, 0));
    BarrelLooks(&barrel->transform);
    // A part body like every enemy's, but nothing knocks a barrel over, so it is never let go.
    PartBody(barrel, 3);
    auto* part = barrel->AddComponent<engine::CapsuleCollider>();
    part->SetDirection(0);
    part->SetRadius(kBarrelRadius);
    part->SetHeight(1.06f);
    Off(part);

    AddBarrelAnimator(model);
    AddShadow(root, 1.3f);
    return root;
}

Transform* AddNinjaShootPos(GameObject* root) {
    return &Node("ShootPos", &root->transform, Vec3(0.3f, 1.25f, 0.45f))->transform;
}

const engine::Template& NinjaShurikenTemplate() {
    static const engine::Template t{"ShurikenNinja",
                                    [](Transform* parent) { return BuildNinjaShuriken(parent); }};
    return t;
}

GameObject* ShieldRamHitbox(const Rig& r, const KindLook& k) {
    // In front of the body at shield height, reaching a little past the two units the ram
    // starts from.
    return WeaponHitbox(r.model, Vec3(0, 1.0f, 0.85f), Vec3(1.1f, 1.4f, 1.1f), k.type);
}

const EnemyClips& ShieldBearerClips() {
    static const EnemyClips clips = [] {
        EnemyClips c = HumanoidClips();
        c.attack = MakeShieldRam();
        return c;
    }();
    return clips;
}

const engine::Template& ExploceTemplate() {
    static const engine::Template t{"Exploce", [](Transform* parent) { return BuildExploce(parent); }};
    return t;
}

std::vector<ObjectPool::Pool> SpecialEnemyItemRecords() {
    return {{"Exploce", &ExploceTemplate(), kExplocePoolSize}};
}

}  // namespace game::content
