/*
 * Builds in code the skills' hit objects and the loadout a character carries, out of primitive
 * meshes, trigger colliders and skill components. Small helpers make the nodes, meshes and hit
 * roots; the knife and shuriken builders are wrapped in templates that the pool records point to,
 * while the nova ring and the rocks are built straight under their managers. BuildSkillPools makes
 * the pool object, and AttachSkills hangs the managers on a "Skills" node beside the body and
 * registers the worn attachments with the controller. Both set up the collision layers first, so
 * neither depends on the other having run.
 */
#include "game/content/SkillTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/content/AreaSkillTemplates.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/ProjectileSkillTemplates.h"
#include "game/content/Map3BossSkills.h"
#include "game/content/Map2BossContent.h"
#include "game/enemies/SpearSkill.h"
#include "game/core/FollowPlayer.h"
#include "game/player/CharacterBase.h"
#include "game/skills/Blade.h"
#include "game/skills/M_Blade.h"
#include "game/skills/M_Nova.h"
#include "game/skills/M_Rock.h"
#include "game/skills/M_Shuriken.h"
#include "game/skills/Nova.h"
#include "game/skills/Rock.h"
#include "game/skills/Shuriken.h"
#include "game/skills/ShurikenRotate.h"
#include "game/skills/SkillController.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using engine::Vec3;

constexpr int kKnifePoolSize = 16;
constexpr int kShurikenPoolSize = 16;
constexpr int kSpearPoolSize = 64;  // one rain's 60 spears are out at once

const Color kSteel = Color::FromRGB(205, 212, 222);
const Color kLeather = Color::FromRGB(110, 64, 36);
const Color kStone = Color::FromRGB(128, 112, 96);
const Color kNovaBlue = Color::FromRGB(110, 220, 255);

// Position and angles are local, so offsets given to nested parts add up along the parent chain.
GameObject* Node(engine::Engine& e, const char* name, Transform* parent, const Vec3& pos = Vec3(0),
                 const Vec3& euler = Vec3(0)) {
    GameObject* go = e.CreateGameObject(name, parent);
    go->transform.SetLocalPosition(pos);
    go->transform.SetLocalEulerAngles(euler);
    return go;
}

// Returns the renderer rather than the object, so callers that hang more parts on a mesh go
// through its gameObject. Without a glow argument the emissive colour is black.
engine::MeshRenderer* Mesh(engine::Engine& e, const char* name, Transform* parent, const MeshShape& shape,
                           const Color& colour, const Vec3& pos = Vec3(0), const Vec3& euler = Vec3(0),
                           const Color& glow = Color::Black()) {
    GameObject* go = Node(e, name, parent, pos, euler);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = colour;
    r->material.emissive = glow;
    return r;
}

// A hit object's root: on the skill layer, moved by code, its collider a trigger.
GameObject* HitRoot(engine::Engine& e, const char* name, Transform* parent) {
    // The object is left switched on here; builders whose object must start hidden switch it off
    // themselves once its parts are in place.
    GameObject* go = e.CreateGameObject(name, parent);
    go->SetLayer(kSkillLayer);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    return go;
}

// Shared by the shuriken, the nova and the rocks. The radius is in the object's own units, so
// scaling the object scales its reach too.
engine::SphereCollider* TriggerSphere(GameObject* go, float radius) {
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(radius);
    return sphere;
}

// A template hands over only the parent, so the engine is taken from Engine::Current(), which must
// be set when a knife is built. The model has to be added before the glint to keep the child order
// noted below.
GameObject* BuildKnife(Transform* parent) {
    engine::Engine& e = *engine::Engine::Current();
    GameObject* root = HitRoot(e, "Blade", parent);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({0.35f, 0.35f, 0.9f});
    auto* knife = root->AddComponent<Blade>();
    // First child: the knife itself, pointing along the flight.
    engine::MeshRenderer* blade = Mesh(e, "Model", &root->transform, MeshShape::Box({0.14f, 0.03f, 0.55f}),
                                       kSteel, {0, 0, 0.2f}, Vec3(0), Color::FromRGB(40, 44, 50));
    // Guard and handle hang on the blade mesh, which sits 0.2 ahead of the root. The guard
    // therefore ends up at 0.2 - 0.28 = -0.08 and the handle at 0.2 - 0.42 = -0.22 along the
    // flight axis, behind the root's centre.
    Mesh(e, "Guard", &blade->gameObject->transform, MeshShape::Box({0.28f, 0.06f, 0.05f}),
         Color::FromRGB(90, 90, 96), {0, 0, -0.28f});
    Mesh(e, "Handle", &blade->gameObject->transform, MeshShape::Box({0.09f, 0.08f, 0.24f}), kLeather,
         {0, 0, -0.42f});
    // This refers to the blade's renderer alone; guard and handle have renderers of their own and
    // follow only through the blade's transform.
    knife->meshRenderer = blade;
    // Second child: the glint that trails it.
    GameObject* glint = Node(e, "Glint", &root->transform);
    auto* trail = glint->AddComponent<engine::ParticleEffect>();
    trail->kind = engine::ParticleEffect::Kind::Trail;
    trail->color = Color(1, 1, 1, 0.6f);
    trail->size = 0.12f;
    trail->count = 30;
    trail->lifetime = 0.2f;
    trail->speed = 0;
    root->SetActive(false);
    return root;
}

// Like BuildKnife, needs a current engine. The spin component sits on "Model", not on the root
// that carries the rigidbody, the trigger and the Shuriken component.
GameObject* BuildShuriken(Transform* parent) {
    engine::Engine& e = *engine::Engine::Current();
    GameObject* root = HitRoot(e, "Shuriken", parent);
    TriggerSphere(root, 0.45f);
    root->AddComponent<Shuriken>();
    GameObject* model = Node(e, "Model", &root->transform);
    model->AddComponent<ShurikenRotate>();
    const Color dark = Color::FromRGB(60, 64, 74);
    Mesh(e, "Hub", &model->transform, MeshShape::Cylinder(0.12f, 0.05f, 8), Color::FromRGB(160, 30, 40));
    for (int i = 0; i < 4; ++i) {
        // Cones stand on Y; tipped forward they lie flat and point out from the hub.
        const float yaw = 90.0f * static_cast<float>(i);
        // An empty pivot carries the yaw, so one and the same cone offset of 0.24 forward serves
        // all four points: i = 0 to 3 gives 0, 90, 180 and 270 degrees.
        GameObject* arm = Node(e, "Point", &model->transform, Vec3(0), {0, yaw, 0});
        Mesh(e, "Blade", &arm->transform, MeshShape::Cone(0.11f, 0.34f, 4), dark, {0, 0, 0.24f}, {90, 0, 0},
             Color::FromRGB(25, 28, 34));
    }
    root->SetActive(false);
    return root;
}

// The nova's ring under its manager: the blast sphere, its visible ring and its burst.
Transform* BuildNovaRing(engine::Engine& e, Transform* manager) {
    // The ring's mesh radius is 3.5 - 0.2 = 3.3, a little inside the trigger sphere, so the
    // visible edge stays close to the real reach. Changing kNovaRadius moves both together.
    GameObject* root = HitRoot(e, "Nova", manager);
    TriggerSphere(root, kNovaRadius);
    auto* nova = root->AddComponent<Nova>();
    // The ring lies on the ground under the blast's centre.
    engine::MeshRenderer* ring =
        Mesh(e, "Ring", &root->transform, MeshShape::Torus(kNovaRadius - 0.2f, 0.12f, 40, 6),
             Color(kNovaBlue.r, kNovaBlue.g, kNovaBlue.b, 0.75f), {0, -0.9f, 0}, Vec3(0),
             Color::FromRGB(40, 110, 140));
    nova->ring = &ring->gameObject->transform;
    // The manager starts one unit above the body's position, so -0.8 puts the burst 0.2 above that
    // position and the ring's -0.9 puts it 0.1 above, just under the burst.
    GameObject* blast = Node(e, "Blast", &root->transform, {0, -0.8f, 0});
    auto* fx = blast->AddComponent<engine::ParticleEffect>();
    fx->kind = engine::ParticleEffect::Kind::Ring;
    fx->color = kNovaBlue;
    fx->count = 70;
    fx->size = 0.45f;
    fx->speed = 10;
    fx->lifetime = 0.35f;
    // The burst must not go off merely because the ring is switched on; Nova gets the effect
    // through its fx field instead.
    fx->playOnEnable = false;
    nova->fx = fx;
    root->SetActive(false);
    return &root->transform;
}

// Rocks are not pooled and are left switched on. All start at the manager's origin; spreading them
// into a ring is not done here.
void BuildRock(engine::Engine& e, Transform* manager, int index) {
    GameObject* root = HitRoot(e, "Rock", manager);
    TriggerSphere(root, 0.35f);
    root->AddComponent<Rock>();
    // Each rock a little different, so the ring does not read as copies.
    const float squash = 0.75f + 0.05f * static_cast<float>(index % 3);
    // The squash cycles through 0.75, 0.80 and 0.85 while the angles keep growing, so rocks
    // sharing a squash still differ: rock 1 is turned 15 and 40 degrees, rock 4 is turned 60 and
    // 160, both at 0.80.
    engine::MeshRenderer* stone =
        Mesh(e, "Model", &root->transform, MeshShape::Sphere(0.3f, 5), kStone, Vec3(0),
             {15.0f * static_cast<float>(index), 40.0f * static_cast<float>(index), 0});
    // Only the model is scaled, so every rock keeps the same round trigger of radius 0.35.
    stone->transform()->SetLocalScale({1, squash, 1.1f});
}

// The name is written after the component has been added, so nothing that runs inside AddComponent
// itself can read it yet.
template <class Manager>
Manager* AddManager(GameObject* go, SkillName name) {
    auto* m = go->AddComponent<Manager>();
    m->skillName = name;
    return m;
}

Transform* Skin(engine::Engine& e, const char* name, Transform* bone, const MeshShape& shape,
                const Color& colour, const Vec3& pos, const Vec3& euler = Vec3(0),
                const Color& glow = Color::Black()) {
    // A skeleton without the wanted bone gets no attachment; the caller must expect null.
    if (!bone) return nullptr;
    return Mesh(e, name, bone, shape, colour, pos, euler, glow)->transform();
}

}  // namespace

// Layer pairs not ignored here keep whatever setting they have, which is how hit objects still
// meet the enemies' bodies on layer 0.
void SetupSkillLayer(engine::Engine& e) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    world.IgnoreLayerCollision(kSkillLayer, kGroundLayer);
    world.IgnoreLayerCollision(kSkillLayer, kPickupLayer);
    world.IgnoreLayerCollision(kSkillLayer, kSkillLayer);
    world.IgnoreLayerCollision(kSkillLayer, kRagdollLayer);
    // The hit objects' triggers look for enemies' bodies alone; the character crossing them every
    // step was work for nobody.
    world.IgnoreLayerCollision(kSkillLayer, kPlayerLayer);
    // The snake layer's pairs with the player and with itself are absent from this list, so the
    // loop leaves them untouched. The skill layer is in it, so hit objects pass through snakes.
    for (int other : {kGroundLayer, kPickupLayer, kSkillLayer, kSnakeLayer, kRagdollLayer, kSkillBodyLayer,
                      kSolidSkillLayer})
        world.IgnoreLayerCollision(kSnakeLayer, other);
    SetupSkillBodyLayer(e);
}

// The static is built on the first call and lives until the program ends, so the pointer that
// SkillPoolRecords stores to it stays valid.
const engine::Template& KnifeTemplate() {
    static const engine::Template t{"Blade", [](Transform* parent) { return BuildKnife(parent); }};
    return t;
}

const engine::Template& ShurikenTemplate() {
    static const engine::Template t{"Shuriken", [](Transform* parent) { return BuildShuriken(parent); }};
    return t;
}

std::vector<SkillPools::Pool> SkillPoolRecords() {
    // Each record is a key, a template and a pool size. The keys come from the managers' own
    // constants, so both sides name a pool the same way.
    std::vector<SkillPools::Pool> records = {{M_Blade::kPoolKey, &KnifeTemplate(), kKnifePoolSize},
                                             {M_Shuriken::kPoolKey, &ShurikenTemplate(), kShurikenPoolSize}};
    for (const SkillPools::Pool& p : ProjectileSkillPoolRecords()) records.push_back(p);
    for (const SkillPools::Pool& p : AreaSkillPoolRecords()) records.push_back(p);
    // The falling spears of the Spearman's rain and of the spear-rain hazard.
    records.push_back({SpearSkill::kPoolKey, &SpearEnemyTemplate(), kSpearPoolSize});
    return records;
}

SkillPools* BuildSkillPools(engine::Engine& e) {
    SetupSkillLayer(e);
    auto* pools = e.CreateGameObject("SkillPools")->AddComponent<SkillPools>();
    pools->Pools = SkillPoolRecords();
    // Added only here: a caller that takes SkillPoolRecords alone does not get the enemy
    // shuriken's pool.
    pools->Pools.push_back(ShurikenEnemyPoolRecord());
    return pools;
}

// Returns null for a null character, otherwise the new controller. Each call builds a whole new
// loadout, so call it once per character.
SkillController* AttachSkills(engine::Engine& e, CharacterBase* character) {
    if (!character) return nullptr;
    SetupSkillLayer(e);
    // The managers find their character and the rocks their manager once the whole tree is built.
    engine::Engine::ConstructionScope scope(e);
    // Without a separate body object the character's own transform stands in for it.
    Transform* body = character->playerSelf ? character->playerSelf : character->transform();

    // Beside the body, not under it: the body takes every rigidbody below it for a ragdoll part.
    GameObject* skills = Node(e, "Skills", character->transform());
    // Set in world space because the body may be offset from the character's root: a body at (2,
    // 0, 5) puts the node at (2, 1, 5).
    skills->transform.SetPosition(body->position() + Vec3(0, 1, 0));
    skills->AddComponent<FollowPlayer>()->target = body;
    // Sits on the character's root, not on "Skills", and is created before the area skills because
    // AttachAreaSkills takes it as an argument.
    auto* controller = character->gameObject->AddComponent<SkillController>();
    controller->skills = &skills->transform;

    AddManager<M_Blade>(Node(e, "M_Blade", &skills->transform), SkillName::Blade);
    AddManager<M_Shuriken>(Node(e, "M_Shuriken", &skills->transform), SkillName::Shuriken);

    GameObject* novaManager = Node(e, "M_Nova", &skills->transform);
    // The ring is built first so that it can be handed to the manager as its SkillOb on the next
    // line.
    Transform* ring = BuildNovaRing(e, &novaManager->transform);
    AddManager<M_Nova>(novaManager, SkillName::Nova)->SkillOb = ring;

    GameObject* rockManager = Node(e, "M_Rock", &skills->transform);
    for (int i = 0; i < kRockCount; ++i) BuildRock(e, &rockManager->transform, i);
    AddManager<M_Rock>(rockManager, SkillName::RockFlyAround);
    AttachProjectileSkills(e, &skills->transform);
    AttachAreaSkills(e, &skills->transform, body, controller);

    // What the character wears for each owned skill; a name inside a skill's name shows with it.
    Transform* spine = body->Find("Spine_M");
    Transform* shoulder = body->Find("Shoulder_L");
    // The names matter for the matching described above: "Rock" is found within "RockFlyAround",
    // so renaming an attachment can cut it off from its skill. Three hang on the spine and one on
    // the shoulder; those whose bone was not found are skipped, so Skins may gain fewer than four
    // entries.
    for (Transform* skin : {Skin(e, "Blade", spine, MeshShape::Box({0.05f, 0.3f, 0.03f}), kSteel,
                                 {0.22f, 0.1f, -0.06f}, {0, 0, -20}),
                            Skin(e, "Shuriken", spine, MeshShape::Cylinder(0.12f, 0.03f, 4),
                                 Color::FromRGB(60, 64, 74), {0, 0.3f, -0.15f}, {90, 45, 0}),
                            Skin(e, "Nova", spine, MeshShape::Sphere(0.055f, 6), kNovaBlue, {0, 0.34f, 0.14f},
                                 Vec3(0), Color::FromRGB(60, 150, 190)),
                            Skin(e, "Rock", shoulder, MeshShape::Sphere(0.09f, 4), kStone, {0, 0.08f, 0})})
        if (skin) controller->Skins.push_back(skin);
    return controller;
}

}  // namespace game::content
