/*
 * Builds the playable character: a physics body with a bone rig inside it, the meshes, the
 * animation clips, a ragdoll and the helpers that follow the body. One bone table feeds the
 * transforms, the clip keys and the ragdoll joints, so these agree on what the rest pose is. The
 * clips are made once and shared by pointer, while the objects are made anew on each instantiation
 * of the template. Within a build the order counts: bones first, then their rigidbodies and
 * joints, then the animator and get-up code, and last the references the stats component needs.
 */
#include "game/content/CharacterTemplate.h"

#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "game/core/FollowPlayer.h"
#include "game/player/AnimCharacterGettingUp.h"
#include "game/player/CharacterBase.h"
#include "game/player/CharacterBodyCollider.h"
#include "game/player/PlayerController.h"

namespace game::content {

namespace {

using engine::Quat;
using engine::Vec3;

// ---- the rig ----
//
// Positions are in the body's frame, standing and facing +Z. Every bone but the hips rests with
// the body's axes. The hips' own axes are turned so that their up points out of the belly and
// their right toward the feet: lying on the back then reads as "up" and a stand-up faces the
// feet (face up) or the head (face down), as the get-up expects.

constexpr const char* kHips = "Root_M";

struct BoneDef {
    const char* name;
    const char* parent;  // null: the body
    Vec3 position;
};

// A parent has to come before its children, because Build looks the parent up in a map it fills as
// it goes. Parent names must also exist here, since the rest helpers use FindBone's result
// unchecked.
const BoneDef kBones[] = {
    {kHips, nullptr, {0, 1.0f, 0}},
    {"Spine_M", kHips, {0, 1.12f, 0}},
    {"Head_M", "Spine_M", {0, 1.57f, 0}},
    {"Shoulder_L", "Spine_M", {-0.25f, 1.5f, 0}},
    {"Elbow_L", "Shoulder_L", {-0.25f, 1.2f, 0}},
    {"Shoulder_R", "Spine_M", {0.25f, 1.5f, 0}},
    {"Elbow_R", "Shoulder_R", {0.25f, 1.2f, 0}},
    {"Hip_L", kHips, {-0.1f, 0.95f, 0}},
    {"Knee_L", "Hip_L", {-0.1f, 0.5f, 0}},
    {"Hip_R", kHips, {0.1f, 0.95f, 0}},
    {"Knee_R", "Hip_R", {0.1f, 0.5f, 0}},
};

// The three axes must be unit length, at right angles and right-handed (z = x cross y), or the
// matrix is no rotation and the quaternion means nothing. For HipsRest, down cross forward gives
// (-1, 0, 0), as passed.
Quat FromAxes(const Vec3& x, const Vec3& y, const Vec3& z) { return glm::normalize(glm::quat_cast(glm::mat3(x, y, z))); }

// Standing: right toward the feet, up forward, the third axis to the left.
Quat HipsRest() { return FromAxes({0, -1, 0}, {0, 0, 1}, {-1, 0, 0}); }
// Lying on the back, feet toward the body's forward.
Quat HipsFaceUp() { return FromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}); }
// Lying on the belly, head toward the body's forward.
Quat HipsFaceDown() { return FromAxes({0, 0, -1}, {0, -1, 0}, {-1, 0, 0}); }

const BoneDef* FindBone(const char* name) {
    for (const BoneDef& b : kBones)
        if (std::string(b.name) == name) return &b;
    return nullptr;
}

// The quaternion's first number is w, so (1, 0, 0, 0) is no rotation. Only the hips are turned at
// rest.
Quat RestWorldRotation(const BoneDef& b) { return b.parent ? Quat(1, 0, 0, 0) : HipsRest(); }

// A bone's local rotation at rest.
Quat RestLocalRotation(const BoneDef& b) {
    if (!b.parent) return HipsRest();
    // The bone should end up with the body's axes, so its local turn cancels the parent's. Under
    // the hips that is the inverse of HipsRest; further down the chain it comes out as no
    // rotation.
    return glm::inverse(RestWorldRotation(*FindBone(b.parent)));
}

Vec3 RestLocalPosition(const BoneDef& b) {
    if (!b.parent) return b.position;
    const BoneDef& p = *FindBone(b.parent);
    // The offset has to be expressed in the parent's axes. The spine is 0.12 above the hips, and
    // the hips' right points down, so its local position is (-0.12, 0, 0) rather than (0, 0.12,
    // 0).
    return glm::inverse(RestWorldRotation(p)) * (b.position - p.position);
}

// A pose: where the hips are and how they turn, and every other bone's turn in its rest frame.
struct Pose {
    Vec3 hipsPosition{0, 1.0f, 0};
    Quat hipsRotation = HipsRest();
    // Keyed by bone name; a bone left out stays at its rest rotation.
    std::map<std::string, Quat> turns;
};

// Every clip keys every bone, so switching clips never leaves a limb where another clip put it.
void Key(engine::AnimationClip& clip, float time, const Pose& pose) {
    // The hips are the one bone whose position is animated. The others keep their local offsets,
    // so limb lengths cannot change.
    clip.AddPositionKey(kHips, time, pose.hipsPosition);
    clip.AddRotationKey(kHips, time, pose.hipsRotation);
    for (const BoneDef& b : kBones) {
        if (!b.parent) continue;
        auto it = pose.turns.find(b.name);
        Quat turn = it == pose.turns.end() ? Quat(1, 0, 0, 0) : it->second;
        // The turn comes after the rest rotation, so it acts in the bone's rest frame. That lets
        // the poses use the body's axes even for bones directly under the turned hips.
        clip.AddRotationKey(b.name, time, RestLocalRotation(b) * turn);
    }
}

// A positive angle tips an upright bone forward and swings a hanging one back. So Pitch(10) on the
// spine leans into the run, and Pitch(-35) on a hip brings that leg forward.
Quat Pitch(float degrees) { return engine::math::Euler(degrees, 0, 0); }

// The turn that gives a direct child of the hips the world rotation `world` while the hips are
// at `hips`.
Quat HipsChildTurn(const Quat& hips, const Quat& world) { return HipsRest() * glm::inverse(hips) * world; }

CharacterClips MakeClips() {
    CharacterClips c;
    const Pose rest;

    c.idle = engine::AnimationClip("idle", 2.0f, true);
    Pose breathe;
    breathe.hipsPosition = {0, 0.985f, 0};
    breathe.turns["Spine_M"] = Pitch(3);
    breathe.turns["Shoulder_L"] = Pitch(-4);
    breathe.turns["Shoulder_R"] = Pitch(-4);
    // The first and last keys hold the same pose, so the loop restarts without a jump.
    Key(c.idle, 0, rest);
    Key(c.idle, 1.0f, breathe);
    Key(c.idle, 2.0f, rest);

    c.run = engine::AnimationClip("run", 0.6f, true);
    // One moment of the run; `s` goes from 1 (left leg forward) to -1 (right leg forward). At 1
    // the left hip is at -35 and the right at 35, with the shoulders the other way round so the
    // arms counter the legs. The trailing knee bends by 60 and the leading one by 15.
    auto stride = [](float s, float height) {
        Pose p;
        p.hipsPosition = {0, height, 0};
        p.turns["Spine_M"] = Pitch(10);
        p.turns["Hip_L"] = Pitch(-35 * s);
        p.turns["Hip_R"] = Pitch(35 * s);
        p.turns["Knee_L"] = Pitch(s > 0 ? 15 : 60);
        p.turns["Knee_R"] = Pitch(s > 0 ? 60 : 15);
        p.turns["Shoulder_L"] = Pitch(35 * s);
        p.turns["Shoulder_R"] = Pitch(-35 * s);
        p.turns["Elbow_L"] = Pitch(-45);
        p.turns["Elbow_R"] = Pitch(-45);
        return p;
    };
    Key(c.run, 0, stride(1, 1.0f));
    Key(c.run, 0.15f, stride(0, 0.95f));
    Key(c.run, 0.3f, stride(-1, 1.0f));
    Key(c.run, 0.45f, stride(0, 0.95f));
    Key(c.run, 0.6f, stride(1, 1.0f));

    c.attack = engine::AnimationClip("attack", 0.5f, false);
    Pose raise, strike;
    // The arm goes forward and up to 150 degrees while the back arches, then comes down to 30 as
    // the spine bends in, which gives the blow its weight.
    raise.turns["Shoulder_R"] = Pitch(-150);
    raise.turns["Spine_M"] = Pitch(-8);
    strike.turns["Shoulder_R"] = Pitch(-30);
    strike.turns["Spine_M"] = Pitch(15);
    Key(c.attack, 0, rest);
    Key(c.attack, 0.2f, raise);
    Key(c.attack, 0.35f, strike);
    Key(c.attack, 0.5f, rest);

    // Shared by both get-up clips. The height fits the leg angles: the hip joints are at 0.5, the
    // thighs drop 0.45 * cos 80 = 0.08 and the shins 0.5 * cos 40 = 0.38, which leaves the feet
    // about 0.04 above the ground. Change the angles and the height together.
    Pose crouch;
    crouch.hipsPosition = {0, 0.55f, 0};
    crouch.turns["Spine_M"] = Pitch(30);
    crouch.turns["Hip_L"] = Pitch(-80);
    crouch.turns["Hip_R"] = Pitch(-80);
    crouch.turns["Knee_L"] = Pitch(120);
    crouch.turns["Knee_R"] = Pitch(120);
    crouch.turns["Shoulder_L"] = Pitch(-30);
    crouch.turns["Shoulder_R"] = Pitch(-30);

    // Face up: lying on the back, sit up with the legs out in front, tuck in, stand.
    c.faceUp = engine::AnimationClip(AnimCharacterGettingUp::kFaceUp, 2.0f, false);
    Pose onBack;
    onBack.hipsPosition = {0, 0.15f, 0};
    onBack.hipsRotation = HipsFaceUp();
    // The hips' rotation is left at its upright default, so blending from onBack to this pose is
    // what raises the torso.
    Pose sitting;
    sitting.hipsPosition = {0, 0.2f, 0};
    sitting.turns["Spine_M"] = Pitch(15);
    sitting.turns["Hip_L"] = Pitch(-90);
    sitting.turns["Hip_R"] = Pitch(-90);
    sitting.turns["Shoulder_L"] = Pitch(20);
    sitting.turns["Shoulder_R"] = Pitch(20);
    Key(c.faceUp, 0, onBack);
    Key(c.faceUp, 0.8f, sitting);
    Key(c.faceUp, 1.5f, crouch);
    Key(c.faceUp, 2.0f, rest);
    // Placed on the last key, so it is raised when the body is back in the rest pose and not while
    // it is still rising.
    c.faceUp.AddEvent(2.0f, AnimCharacterGettingUp::kFinishEvent);

    // Face down: lying on the belly, push up onto hands and knees, crouch, stand.
    c.faceDown = engine::AnimationClip(AnimCharacterGettingUp::kFaceDown, 3.0f, false);
    Pose onBelly;
    onBelly.hipsPosition = {0, 0.15f, 0};
    onBelly.hipsRotation = HipsFaceDown();
    Pose allFours;
    allFours.hipsPosition = {0, 0.5f, 0};
    allFours.hipsRotation = HipsFaceDown();
    // HipsChildTurn is needed because the hips are face down here. A child's world rotation is
    // hips * inverse(HipsRest) * turn; solving for turn gives HipsRest * inverse(hips) * world. So
    // Pitch(90) lays the torso level with the head forward, and no rotation lets the thighs hang
    // straight down. The thighs are 0.45 long and the hips at 0.5, which puts the knees just above
    // the ground.
    allFours.turns["Spine_M"] = HipsChildTurn(HipsFaceDown(), Pitch(90));
    allFours.turns["Hip_L"] = HipsChildTurn(HipsFaceDown(), Quat(1, 0, 0, 0));
    allFours.turns["Hip_R"] = HipsChildTurn(HipsFaceDown(), Quat(1, 0, 0, 0));
    allFours.turns["Knee_L"] = Pitch(90);
    allFours.turns["Knee_R"] = Pitch(90);
    // The torso is already pitched by 90, so -90 here cancels it and the arms point straight down.
    allFours.turns["Shoulder_L"] = Pitch(-90);
    allFours.turns["Shoulder_R"] = Pitch(-90);
    Key(c.faceDown, 0, onBelly);
    Key(c.faceDown, 1.0f, allFours);
    Key(c.faceDown, 2.0f, crouch);
    Key(c.faceDown, 3.0f, rest);
    c.faceDown.AddEvent(3.0f, AnimCharacterGettingUp::kFinishEvent);
    return c;
}

// ---- looks ----

const engine::Color kShirt = engine::Color::FromRGB(206, 84, 60);
const engine::Color kTrousers = engine::Color::FromRGB(74, 88, 150);
const engine::Color kSkin = engine::Color::FromRGB(240, 198, 155);
const engine::Color kStraw = engine::Color::FromRGB(230, 204, 110);
const engine::Color kBoots = engine::Color::FromRGB(80, 55, 40);

// A mesh part under a bone, placed in the body's frame at rest.
engine::MeshRenderer* Part(engine::Engine& e, const char* name, engine::Transform* bone, const engine::MeshShape& shape,
                           const engine::Color& colour, const Vec3& restPosition, const Quat& restRotation = Quat(1, 0, 0, 0)) {
    engine::GameObject* go = e.CreateGameObject(name, bone);
    // Measured from the bone. Bones other than the hips rest with the body's axes, so the offset
    // can be read as right, up and forward of the body.
    go->transform.SetLocalPosition(restPosition);
    go->transform.SetLocalRotation(restRotation);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = colour;
    return r;
}

engine::ParticleEffect* Effect(engine::Engine& e, const char* name, engine::Transform* parent, engine::ParticleEffect::Kind kind,
                               const engine::Color& colour, int count, float size, float speed) {
    engine::GameObject* go = e.CreateGameObject(name, parent);
    auto* fx = go->AddComponent<engine::ParticleEffect>();
    fx->kind = kind;
    fx->color = colour;
    fx->count = count;
    fx->size = size;
    fx->speed = speed;
    // Effects are created silent; otherwise they would go off as soon as the character appears.
    fx->playOnEnable = false;
    return fx;
}

struct RagdollPart {
    const char* bone;
    float mass;
    // Joint limits in degrees. An elbow allows 90 on its first swing and 10 on its second, so it
    // bends in nearly one plane like a hinge.
    float twistLow, twistHigh, swing1, swing2;
};

// Must list parents before children, as kBones does, because a joint connects to the rigidbody its
// parent has already been given. The hips' limits are not read: they get no joint.
const RagdollPart kParts[] = {
    {kHips, 3.0f, 0, 0, 0, 0},
    {"Spine_M", 3.0f, -20, 20, 30, 30},
    {"Head_M", 1.0f, -40, 40, 40, 40},
    {"Shoulder_L", 0.7f, -60, 60, 80, 60},
    {"Elbow_L", 0.5f, -10, 10, 90, 10},
    {"Shoulder_R", 0.7f, -60, 60, 80, 60},
    {"Elbow_R", 0.5f, -10, 10, 90, 10},
    {"Hip_L", 1.5f, -20, 20, 70, 30},
    {"Knee_L", 1.0f, -5, 5, 80, 5},
    {"Hip_R", 1.5f, -20, 20, 70, 30},
    {"Knee_R", 1.0f, -5, 5, 80, 5},
};

// The part's collider in the bone's own frame.
void AddPartCollider(engine::GameObject* bone) {
    const std::string name = bone->name;
    if (name == kHips) {
        // The hips' axes: right down, up forward, forward to the left.
        bone->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.34f});
    } else if (name == "Spine_M") {
        auto* box = bone->AddComponent<engine::BoxCollider>();
        box->SetSize({0.38f, 0.42f, 0.22f});
        box->SetCenter({0, 0.22f, 0});
    } else if (name == "Head_M") {
        auto* sphere = bone->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.14f);
        sphere->SetCenter({0, 0.14f, 0});
    } else {
        bool arm = name.find("Shoulder") != std::string::npos || name.find("Elbow") != std::string::npos;
        auto* capsule = bone->AddComponent<engine::CapsuleCollider>();
        // Equal to the distance between joints for the upper limbs: shoulder to elbow is 1.5 - 1.2
        // = 0.3, and hip to knee 0.95 - 0.5 = 0.45. Centred half a length down, the capsule starts
        // at the joint.
        float length = arm ? 0.3f : 0.45f;
        capsule->SetRadius(arm ? 0.06f : 0.08f);
        capsule->SetHeight(length);
        capsule->SetCenter({0, -length / 2, 0});
    }
}

// Goes through the whole subtree as it is now; children added later have to be given their layer
// separately.
void SetLayer(engine::Transform* t, int layer) {
    t->gameObject->SetLayer(layer);
    for (engine::Transform* child : t->children()) SetLayer(child, layer);
}

// Assembles one character and returns its root, which holds the stats and the controller. The
// rigidbody sits on the child body instead, so the body is what moves, and the pickup sphere and
// health bar are its siblings that follow it without inheriting its turning.
engine::GameObject* Build(engine::Engine& e, engine::Transform* parent) {
    engine::GameObject* root = e.CreateGameObject("Character", parent);
    auto* stats = root->AddComponent<CharacterBase>();
    auto* controller = root->AddComponent<PlayerController>();

    engine::GameObject* body = e.CreateGameObject(PlayerController::kBodyName, &root->transform);
    body->SetLayer(kPlayerLayer);
    auto* bodyRb = body->AddComponent<engine::Rigidbody>();
    bodyRb->SetMass(5);
    // Upright always: steering turns the body, collisions never tip it over.
    bodyRb->SetConstraints(engine::kFreezeRotation);
    auto* capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    // Half the height, so the capsule's bottom is at the body's origin and y = 0 means the feet.
    capsule->SetCenter({0, 0.9f, 0});
    auto* shadow = body->AddComponent<engine::BlobShadow>();
    shadow->size = 0.9f;

    // The bones, parents first.
    std::map<std::string, engine::Transform*> bones;
    for (const BoneDef& b : kBones) {
        engine::Transform* p = b.parent ? bones[b.parent] : &body->transform;
        engine::GameObject* go = e.CreateGameObject(b.name, p);
        go->transform.SetLocalPosition(RestLocalPosition(b));
        go->transform.SetLocalRotation(RestLocalRotation(b));
        bones[b.name] = &go->transform;
    }
    for (const RagdollPart& part : kParts) {
        engine::GameObject* bone = bones[part.bone]->gameObject;
        // A knocked-down body meets the same walls as the standing one.
        bone->SetLayer(kPlayerLayer);
        auto* rb = bone->AddComponent<engine::Rigidbody>();
        rb->SetMass(part.mass);
        // Kinematic bodies ignore forces, so the animation holds the bones until the ragdoll takes
        // over.
        rb->SetKinematic(true);
        AddPartCollider(bone);
        const BoneDef& def = *FindBone(part.bone);
        if (!def.parent) continue;
        auto* joint = bone->AddComponent<engine::CharacterJoint>();
        joint->SetConnectedBody(bones[def.parent]->gameObject->GetComponent<engine::Rigidbody>());
        // The first axis runs along the bone and is the one it twists about; the second is the
        // sideways axis on which elbows and knees bend.
        joint->SetAxes({0, 1, 0}, {1, 0, 0});
        joint->SetTwistLimits(part.twistLow, part.twistHigh);
        joint->SetSwingLimits(part.swing1, part.swing2);
    }

    // Looks, each under its bone. Parts under the hips undo the hips' turn.
    const Quat underHips = glm::inverse(HipsRest());
    Part(e, "Trousers", bones[kHips], engine::MeshShape::Box({0.36f, 0.24f, 0.23f}), kTrousers, {0, 0, 0}, underHips);
    Part(e, "Peasant", bones["Spine_M"], engine::MeshShape::Box({0.4f, 0.46f, 0.25f}), kShirt, {0, 0.22f, 0});
    Part(e, "Face", bones["Head_M"], engine::MeshShape::Sphere(0.15f, 8), kSkin, {0, 0.15f, 0});
    Part(e, "StrawHat", bones["Head_M"], engine::MeshShape::Cone(0.32f, 0.18f, 8), kStraw, {0, 0.33f, 0});
    for (const char* side : {"_L", "_R"}) {
        std::string s(side);
        Part(e, ("Sleeve" + s).c_str(), bones["Shoulder" + s], engine::MeshShape::Capsule(0.07f, 0.32f, 6), kShirt, {0, -0.15f, 0});
        Part(e, ("Forearm" + s).c_str(), bones["Elbow" + s], engine::MeshShape::Capsule(0.06f, 0.3f, 6), kSkin, {0, -0.15f, 0});
        Part(e, ("Thigh" + s).c_str(), bones["Hip" + s], engine::MeshShape::Capsule(0.09f, 0.46f, 6), kTrousers, {0, -0.225f, 0});
        Part(e, ("Shin" + s).c_str(), bones["Knee" + s], engine::MeshShape::Capsule(0.08f, 0.42f, 6), kTrousers, {0, -0.22f, 0});
        Part(e, ("Boot" + s).c_str(), bones["Knee" + s], engine::MeshShape::Box({0.13f, 0.09f, 0.22f}), kBoots, {0, -0.42f, 0.04f});
    }

    // The animator and the pieces that drive the body, after the rig they bind to.
    const CharacterClips& clips = CharacterClipSet();
    auto* animator = body->AddComponent<engine::Animator>();
    // The animator is given the address of a shared clip, which is why the clips live in a static
    // set and not in this function.
    animator->AddState("idle", &clips.idle);
    animator->AddState("run", &clips.run);
    animator->AddState("attack", &clips.attack);
    animator->AddState(AnimCharacterGettingUp::kFaceUp, &clips.faceUp);
    animator->AddState(AnimCharacterGettingUp::kFaceDown, &clips.faceDown);
    animator->AddParameter("Run", engine::AnimatorParameterType::Bool);
    animator->AddTransition({.from = "idle", .to = "run", .conditions = {{"Run", engine::AnimatorConditionMode::If}}, .duration = 0.1f});
    animator->AddTransition({.from = "run", .to = "idle", .conditions = {{"Run", engine::AnimatorConditionMode::IfNot}}, .duration = 0.15f});
    // No transition leads into these three, so code has to start them directly. Each plays to its
    // full length (exit time 1) and then blends to idle without a condition, even while Run is
    // set; from idle the Run transition can take over.
    for (const char* done : {"attack", AnimCharacterGettingUp::kFaceUp, AnimCharacterGettingUp::kFaceDown})
        animator->AddTransition({.from = done, .to = "idle", .hasExitTime = true, .exitTime = 1, .duration = 0.2f});

    auto* ragdoll = body->AddComponent<engine::Ragdoll>();
    ragdoll->rig = bones[kHips];
    auto* bodyCollider = body->AddComponent<CharacterBodyCollider>();
    auto* getUp = body->AddComponent<AnimCharacterGettingUp>();
    getUp->RootBone = bones[kHips];
    getUp->Controller = controller;
    getUp->bodyCollider = bodyCollider;

    using Kind = engine::ParticleEffect::Kind;
    stats->fxAbsort = Effect(e, "fxAbsort", &body->transform, Kind::Burst, engine::Color::FromRGB(120, 230, 120), 14, 0.2f, 2);
    stats->fxRevive = Effect(e, "fxRevive", &body->transform, Kind::Ring, engine::Color::FromRGB(255, 220, 120), 40, 0.35f, 6);
    stats->fxUpLevel = Effect(e, "fxUpLevel", &body->transform, Kind::Sparks, engine::Color::FromRGB(120, 220, 255), 30, 0.15f, 5);
    stats->fxLuot = Effect(e, "fxLuot", &body->transform, Kind::Trail, engine::Color(1, 1, 1, 0.7f), 60, 0.25f, 0);
    // Ties the trail to the dash, so changing the dash time changes both.
    stats->fxLuot->duration = CharacterBase::kDashTime;
    // Raised to the hips' height; fxLuot is left out and stays at the body's origin.
    for (engine::ParticleEffect* fx : {stats->fxAbsort, stats->fxRevive, stats->fxUpLevel}) fx->transform()->SetLocalPosition({0, 1, 0});

    // The pickup sphere lives beside the body and is kept on it every physics step.
    engine::GameObject* pickup = e.CreateGameObject("PickupBox", &root->transform);
    pickup->SetLayer(kPickupLayer);
    auto* pickupRb = pickup->AddComponent<engine::Rigidbody>();
    pickupRb->SetKinematic(true);
    pickupRb->SetUseGravity(false);
    auto* sphere = pickup->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    // Read once, at build time. A later change of PickupRange does not reach the sphere by itself,
    // so stats also gets a pointer to it below.
    sphere->SetRadius(stats->PickupRange);
    auto* follow = pickup->AddComponent<FollowPlayer>();
    follow->target = &body->transform;
    follow->isPickupBox = true;

    // The health bar floats over the head, following the body at a fixed height.
    engine::GameObject* canvas = e.CreateGameObject("CanvasHP", &root->transform);
    canvas->AddComponent<FollowPlayer>()->target = &body->transform;
    engine::GameObject* back = e.CreateGameObject("HPBack", &canvas->transform);
    back->transform.SetLocalPosition({0, 1.3f, 0});
    back->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    engine::GameObject* fill = e.CreateGameObject("UIHP", &back->transform);
    auto* bar = fill->AddComponent<engine::Image>();
    bar->color = engine::Color::FromRGB(220, 50, 50);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;

    stats->playerSelf = &body->transform;
    stats->bodyCollider = bodyCollider;
    stats->PickupBox = sphere;
    stats->CanvansHP = canvas;
    stats->UIHP = bar;
    // Runs last so that the meshes and effects added above are covered too. The pickup sphere is
    // not under the body and keeps its own layer.
    SetLayer(&body->transform, kPlayerLayer);
    return root;
}

}  // namespace

const CharacterClips& CharacterClipSet() {
    // Shared by every character built here, so nothing may alter a clip for one of them alone.
    static const CharacterClips clips = MakeClips();
    return clips;
}

const engine::Template& CharacterTemplate() {
    static const engine::Template templ{"Character", [](engine::Transform* parent) {
                                            // An engine must be current when the template is
                                            // instantiated, since it is fetched here and not
                                            // checked.
                                            engine::Engine* e = engine::Engine::Current();
                                            return Build(*e, parent);
                                        }};
    return templ;
}

CharacterBase* BuildCharacter(engine::Engine& e, engine::Transform* parent) {
    engine::GameObject* go = e.Instantiate(CharacterTemplate(), parent);
    // Gives null when the engine makes no object, so callers should check the result.
    return go ? go->GetComponent<CharacterBase>() : nullptr;
}

}  // namespace game::content
