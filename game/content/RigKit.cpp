#include "game/content/RigKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/ui/Image.h"
#include "game/content/EnemyKinds.h"
#include "game/enemies/CanvasHealth.h"
#include "game/enemies/EnemySkillDamage.h"

namespace game::content::rig {

namespace b = enemybones;

namespace {
engine::Engine& E() {
    return *engine::Engine::Current();
}
}  // namespace

// ---- the hips' frame ---------------------------------------------------------------------------
// The hips bone is turned so that its up axis points out of the belly and its right axis down
// the legs. Lying on the back its up then points at the sky, which is how a body tells which
// stand-up to play, and its right axis runs from the hips toward the feet, the way the enemy
// faces when it stands up from its back.
const Quat& HipsRest() {
    static const Quat q = glm::quat_cast(glm::mat3(Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(-1, 0, 0)));
    return q;
}
// The hips' local rotation for a whole-body turn given in the body's own frame (X right, Y up,
// Z forward): a pitch of -90 lies on the back with the feet forward, +90 on the belly with the
// head forward.
Quat HipsPose(const Vec3& bodyEuler) {
    return Euler(bodyEuler) * HipsRest();
}
// Children of the hips are authored in the body's frame.
Quat UnderHips(const Quat& bodyRotation) {
    return glm::inverse(HipsRest()) * bodyRotation;
}
Vec3 UnderHipsPos(const Vec3& bodyOffset) {
    return glm::inverse(HipsRest()) * bodyOffset;
}

void Key(engine::AnimationClip& c, float t, const HumanPose& p) {
    c.AddPositionKey(b::kHips, t, Vec3(0, p.hipsY, p.hipsZ));
    c.AddRotationKey(b::kHips, t, HipsPose(p.body));
    c.AddRotationKey(b::kSpine, t, UnderHips(Euler(p.spine)));
    c.AddRotationKey(b::kHead, t, Euler(p.head));
    c.AddRotationKey(b::kShoulderL, t, Euler(p.shoulderL));
    c.AddRotationKey(b::kShoulderR, t, Euler(p.shoulderR));
    c.AddRotationKey(b::kElbowL, t, Euler(p.elbowL));
    c.AddRotationKey(b::kElbowR, t, Euler(p.elbowR));
    c.AddRotationKey(b::kHipL, t, UnderHips(Euler(p.hipL)));
    c.AddRotationKey(b::kHipR, t, UnderHips(Euler(p.hipR)));
    c.AddRotationKey(b::kKneeL, t, Euler(p.kneeL));
    c.AddRotationKey(b::kKneeR, t, Euler(p.kneeR));
}

HumanPose Mirror(HumanPose p) {
    std::swap(p.hipL, p.hipR);
    std::swap(p.kneeL, p.kneeR);
    std::swap(p.shoulderL, p.shoulderR);
    std::swap(p.elbowL, p.elbowR);
    p.shoulderL.z = -std::fabs(p.shoulderL.z);
    p.shoulderR.z = std::fabs(p.shoulderR.z);
    return p;
}

// ---- building blocks ------------------------------------------------------------------------
GameObject* Node(const char* name, Transform* parent, const Vec3& pos, const Quat& rot) {
    GameObject* go = E().CreateGameObject(name, parent);
    go->transform.SetLocalPosition(pos);
    go->transform.SetLocalRotation(rot);
    return go;
}

engine::Material Mat(const Color& c, const Color& glow) {
    engine::Material m;
    m.color = c;
    m.emissive = glow;
    return m;
}

// A mesh part under a bone; `scale` stretches the mesh alone, never the bones.
engine::MeshRenderer* Mesh(const char* name, Transform* parent, const MeshShape& shape, const Color& color,
                           const Vec3& pos, const Vec3& euler, const Vec3& scale, const Color& glow) {
    GameObject* go = Node(name, parent, pos, Euler(euler));
    go->transform.SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material = Mat(color, glow);
    return r;
}

// A mesh part under the hips, placed in the body's frame.
engine::MeshRenderer* HipsMesh(const char* name, Transform* hips, const MeshShape& shape, const Color& color,
                               const Vec3& bodyPos, const Vec3& bodyEuler, const Vec3& scale) {
    engine::MeshRenderer* r = Mesh(name, hips, shape, color, UnderHipsPos(bodyPos), Vec3(0), scale);
    r->transform()->SetLocalRotation(UnderHips(Euler(bodyEuler)));
    return r;
}

// Ragdoll parts start kinematic with their colliders off, as an upright enemy has them, so the
// first frame of a new enemy never lets its limbs knock against its own capsule.
engine::Rigidbody* PartBody(GameObject* bone, float mass) {
    bone->SetLayer(kRagdollLayer);
    auto* rb = bone->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetKinematic(true);
    rb->SetDrag(0.05f);
    rb->SetAngularDrag(0.2f);
    return rb;
}

void Off(engine::Collider* c) {
    c->SetEnabled(false);
}

void Limb(GameObject* bone, float mass, float radius, float length, engine::Rigidbody* parent,
          float swingForward, float swingSide, float twist) {
    PartBody(bone, mass);
    auto* cap = bone->AddComponent<engine::CapsuleCollider>();
    cap->SetRadius(radius);
    cap->SetHeight(length);
    cap->SetCenter(Vec3(0, -length * 0.5f, 0));
    Off(cap);
    auto* joint = bone->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(parent);
    joint->SetAxes(Vec3(0, -1, 0), Vec3(1, 0, 0));
    joint->SetSwingLimits(swingForward, swingSide);
    joint->SetTwistLimits(-twist, twist);
}

// ---- kinds' looks ---------------------------------------------------------------------------

// Where a held weapon sits: at the hand, pointing forward and a little down while the arm
// hangs, so it reads level in the run (whose elbows bend forward) and the swing brings it down.
Transform* Grip(const Rig& r) {
    return &Node("Grip", r.elbowR, Vec3(0, -0.36f, 0), Euler(35, 0, 0))->transform;
}

// A hitbox along a weapon (its +Z), off until the swing's hit frame.
GameObject* WeaponHitbox(Transform* grip, const Vec3& pos, const Vec3& size, MonsterType type) {
    GameObject* hit = Node("WeaponHit", grip, pos);
    auto* box = hit->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    auto* dmg = hit->AddComponent<EnemySkillDamage>();
    if (const EnemyScriptable* info = EnemyKind(type)) dmg->Damage = info->damage;
    hit->SetActive(false);
    return hit;
}

void Hat(const Rig& r, const Color& c, float brim, float crown, float crownHeight) {
    const float h = r.headRadius * 2;
    Mesh("HatBrim", r.head, MeshShape::Cylinder(brim, 0.03f, 12), c, Vec3(0, h * 0.88f, 0));
    Mesh("HatCrown", r.head, MeshShape::Cylinder(crown, crownHeight, 10), c,
         Vec3(0, h * 0.88f + crownHeight * 0.5f, 0));
}

void Dome(const Rig& r, const char* name, const Color& c, float lift) {
    Mesh(name, r.head, MeshShape::Sphere(r.headRadius * 1.08f, 10), c, Vec3(0, r.headRadius + lift, 0),
         Vec3(0), Vec3(1, 0.75f, 1));
}

void Band(const Rig& r, const char* name, const Color& c, float height) {
    Mesh(name, r.head, MeshShape::Torus(r.headRadius * 0.98f, 0.035f, 14, 6), c, Vec3(0, height, 0));
}

void AddHealthBar(GameObject* root, float height) {
    GameObject* bar = Node("CanvasHealth", &root->transform, Vec3(0, height, 0));
    bar->transform.SetLocalScale(Vec3(0.7f, 1, 1));
    auto* ui = bar->AddComponent<engine::Image>();
    ui->type = engine::Image::Type::Filled;
    ui->fillAmount = 1;
    Mesh("Back", &bar->transform, MeshShape::Box(Vec3(1.04f, 0.14f, 0.02f)), Color::FromRGB(30, 20, 20),
         Vec3(0, 0, -0.012f));
    engine::MeshRenderer* fill =
        Mesh("Fill", &bar->transform, MeshShape::Box(Vec3(1, 0.1f, 0.03f)), Color::FromRGB(220, 40, 40),
             Vec3(0), Vec3(0), Vec3(1), Color::FromRGB(80, 0, 0));
    auto* health = bar->AddComponent<CanvasHealth>();
    health->healthUI = ui;
    health->fillBar = fill->transform();
}

// The root with its capsule, its main body and the enemy's components. The body is moved
// directly by the chase; it stays upright and on the ground plane by its constraints.
GameObject* EnemyRoot(const char* name, Transform* parent, float height, float radius, float mass) {
    GameObject* root = E().CreateGameObject(name, parent);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetDrag(0.9f);
    rb->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotationX | engine::kFreezeRotationZ);
    auto* cap = root->AddComponent<engine::CapsuleCollider>();
    cap->SetRadius(radius);
    cap->SetHeight(height);
    // A hair above the ground, so a crowd standing on it makes no ground contacts.
    cap->SetCenter(Vec3(0, height * 0.5f + 0.02f, 0));
    return root;
}

void AddShadow(GameObject* root, float size) {
    GameObject* s = Node("ShortShadow", &root->transform);
    s->AddComponent<engine::BlobShadow>()->size = size;
}

HumanoidBody BuildHumanoidBody(const KindLook& k, Transform* parent, const char* name) {
    const float s = k.size;
    GameObject* root = EnemyRoot(name ? name : MonsterTypeName(k.type), parent, 2.0f * s,
                                 std::max(0.3f, 0.3f * k.bulk) * s, 2.0f * s * s * s * k.bulk);

    Rig r;
    GameObject* model = Node("Model", &root->transform);
    model->transform.SetLocalScale(Vec3(s));
    r.model = &model->transform;
    r.headRadius = 0.19f * k.headScale;
    const float shoulderX = 0.25f * k.bulk + 0.1f;

    GameObject* hips = Node(b::kHips, r.model, Vec3(0, kHipHeight, 0), HipsRest());
    r.hips = &hips->transform;
    GameObject* spine = Node(b::kSpine, r.hips, UnderHipsPos(Vec3(0, 0.12f, 0)), UnderHips(Quat(1, 0, 0, 0)));
    r.spine = &spine->transform;
    GameObject* head = Node(b::kHead, r.spine, Vec3(0, 0.6f, 0));
    r.head = &head->transform;
    GameObject* shL = Node(b::kShoulderL, r.spine, Vec3(-shoulderX, 0.5f, 0), Euler(0, 0, -6));
    GameObject* shR = Node(b::kShoulderR, r.spine, Vec3(shoulderX, 0.5f, 0), Euler(0, 0, 6));
    r.shoulderL = &shL->transform;
    r.shoulderR = &shR->transform;
    r.elbowL = &Node(b::kElbowL, r.shoulderL, Vec3(0, -0.36f, 0), Euler(-12, 0, 0))->transform;
    r.elbowR = &Node(b::kElbowR, r.shoulderR, Vec3(0, -0.36f, 0), Euler(-12, 0, 0))->transform;
    GameObject* hipL =
        Node(b::kHipL, r.hips, UnderHipsPos(Vec3(-0.13f, -0.05f, 0)), UnderHips(Quat(1, 0, 0, 0)));
    GameObject* hipR =
        Node(b::kHipR, r.hips, UnderHipsPos(Vec3(0.13f, -0.05f, 0)), UnderHips(Quat(1, 0, 0, 0)));
    r.hipL = &hipL->transform;
    r.hipR = &hipR->transform;
    r.kneeL = &Node(b::kKneeL, r.hipL, Vec3(0, -0.43f, 0))->transform;
    r.kneeR = &Node(b::kKneeR, r.hipR, Vec3(0, -0.43f, 0))->transform;

    // Looks.
    HipsMesh("Pelvis", r.hips, MeshShape::Box(Vec3(0.42f * k.bulk, 0.24f, 0.28f)), k.bottom, Vec3(0));
    Mesh("Peasant", r.spine, MeshShape::Box(Vec3(0.5f * k.bulk, 0.56f, 0.3f + 0.04f * (k.bulk - 1))), k.top,
         Vec3(0, 0.29f, 0));
    Mesh("Head", r.head, MeshShape::Sphere(r.headRadius, 10), k.skin, Vec3(0, r.headRadius, 0));
    for (float side : {-1.0f, 1.0f})
        Mesh(side < 0 ? "Eye_L" : "Eye_R", r.head, MeshShape::Sphere(0.032f, 6), kBlack,
             Vec3(side * r.headRadius * 0.38f, r.headRadius * 1.1f, r.headRadius * 0.9f));
    for (Transform* sh : {r.shoulderL, r.shoulderR})
        Mesh("UpperArm", sh, MeshShape::Capsule(0.08f, 0.4f, 8), k.top, Vec3(0, -0.18f, 0));
    for (Transform* el : {r.elbowL, r.elbowR}) {
        Mesh("Forearm", el, MeshShape::Capsule(0.07f, 0.34f, 8), k.skin, Vec3(0, -0.16f, 0));
        Mesh("Hand", el, MeshShape::Sphere(0.08f, 6), k.skin, Vec3(0, -0.35f, 0));
    }
    for (Transform* hp : {r.hipL, r.hipR})
        Mesh("Thigh", hp, MeshShape::Capsule(0.095f, 0.47f, 8), k.bottom, Vec3(0, -0.21f, 0));
    for (Transform* kn : {r.kneeL, r.kneeR}) {
        Mesh("Shin", kn, MeshShape::Capsule(0.085f, 0.42f, 8), k.bottom, Vec3(0, -0.2f, 0));
        Mesh("Foot", kn, MeshShape::Box(Vec3(0.14f, 0.08f, 0.26f)), k.shoes, Vec3(0, -0.42f, 0.05f));
    }
    if (k.decorate) k.decorate(r, k);
    GameObject* weaponHit = k.weapon ? k.weapon(r, k) : nullptr;

    // The ragdoll: seven parts.
    engine::Rigidbody* hipsBody = PartBody(hips, 3);
    auto* pelvis = hips->AddComponent<engine::BoxCollider>();
    pelvis->SetSize(Vec3(0.24f, 0.28f, 0.42f * k.bulk));  // the hips' axes: body Y, Z, X
    Off(pelvis);
    engine::Rigidbody* spineBody = PartBody(spine, 3);
    auto* chest = spine->AddComponent<engine::BoxCollider>();
    chest->SetSize(Vec3(0.5f * k.bulk, 0.56f, 0.3f));
    chest->SetCenter(Vec3(0, 0.29f, 0));
    Off(chest);
    auto* spineJoint = spine->AddComponent<engine::CharacterJoint>();
    spineJoint->SetConnectedBody(hipsBody);
    spineJoint->SetAxes(Vec3(0, 1, 0), Vec3(1, 0, 0));
    spineJoint->SetSwingLimits(30, 20);
    spineJoint->SetTwistLimits(-15, 15);
    PartBody(head, 1);
    auto* skull = head->AddComponent<engine::SphereCollider>();
    skull->SetRadius(r.headRadius);
    skull->SetCenter(Vec3(0, r.headRadius, 0));
    Off(skull);
    auto* neck = head->AddComponent<engine::CharacterJoint>();
    neck->SetConnectedBody(spineBody);
    neck->SetAxes(Vec3(0, 1, 0), Vec3(1, 0, 0));
    neck->SetSwingLimits(30, 30);
    neck->SetTwistLimits(-30, 30);
    Limb(shL, 1, 0.08f, 0.68f, spineBody, 80, 50, 20);
    Limb(shR, 1, 0.08f, 0.68f, spineBody, 80, 50, 20);
    Limb(hipL, 1.5f, 0.095f, 0.88f, hipsBody, 70, 25, 10);
    Limb(hipR, 1.5f, 0.095f, 0.88f, hipsBody, 70, 25, 10);
    HumanoidBody out;
    out.root = root;
    out.model = model;
    out.rig = r;
    out.weaponHit = weaponHit;
    return out;
}

}  // namespace game::content::rig
