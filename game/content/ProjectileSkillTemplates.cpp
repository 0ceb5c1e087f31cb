/*
 * Assembles the objects of the travelling skills in code: physics bodies, colliders, looks and
 * effects, with the skill's script wired to the parts it works on. The pooled kinds each have a
 * Build function, wrapped in a static template and listed with a key and start size for the skill
 * pools. The boomerangs and the bomb are not pooled; AttachProjectileSkills builds them directly
 * along with the manager nodes. That function also sets the collision rules of the body layer, on
 * which casks, balls and the bomb depend. Hit objects are switched off at the end of their
 * building and wait to be brought out.
 */
#include "game/content/ProjectileSkillTemplates.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineBolt.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/SkillTemplates.h"
#include "game/skills/Barrel.h"
#include "game/skills/Bomerang.h"
#include "game/skills/BoulderCrush.h"
#include "game/skills/BouncingBall.h"
#include "game/skills/BouncingBomb.h"
#include "game/skills/LightningBolt.h"
#include "game/skills/LightningString.h"
#include "game/skills/M_Barrel.h"
#include "game/skills/M_Bomerang.h"
#include "game/skills/M_BoulderCrush.h"
#include "game/skills/M_BouncingBall.h"
#include "game/skills/M_BouncingBomb.h"
#include "game/skills/M_LightningString.h"
#include "game/skills/M_SnakeRelease.h"
#include "game/skills/SnakeFollow.h"
#include "game/skills/SnakeRelease.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::ParticleEffect;
using engine::Transform;
using engine::Vec3;
using Kind = engine::ParticleEffect::Kind;

constexpr int kBoomerangCount = 4;
// The segment radius in BuildSnake shrinks by 0.025 per segment from 0.27, so it stays above zero
// for up to eleven segments; a twelfth would get -0.005.
constexpr int kSnakeSegments = 6;
// Start sizes large enough that a level-5 firing never makes a pool grow: a pool grows by
// copying its first instance, and a snake's first instance has sent its body out into the world.
constexpr int kStrikePoolSize = 8;
constexpr int kBoltPoolSize = 8;
constexpr int kBarrelPoolSize = 4;
constexpr int kBoulderPoolSize = 16;
constexpr int kBallPoolSize = 8;
constexpr int kSnakePoolSize = 10;

const Color kBoomerangWood = Color::FromRGB(240, 150, 40);
const Color kBoltBlue = Color::FromRGB(170, 225, 255);
const Color kCaskWood = Color::FromRGB(150, 84, 40);
const Color kCaskBand = Color::FromRGB(200, 40, 30);
const Color kKegWood = Color::FromRGB(120, 70, 30);
const Color kKegBand = Color::FromRGB(250, 210, 60);
const Color kBallPink = Color::FromRGB(255, 60, 200);
const Color kBombBlack = Color::FromRGB(34, 34, 40);
const Color kSnakeStone = Color::FromRGB(120, 140, 100);

// Dereferences the current engine unchecked, so an engine must be current whenever a builder runs,
// including later when a pool makes an instance.
engine::Engine& E() {
    return *engine::Engine::Current();
}

GameObject* Node(const char* name, Transform* parent, const Vec3& pos = Vec3(0),
                 const Vec3& euler = Vec3(0)) {
    GameObject* go = E().CreateGameObject(name, parent);
    go->transform.SetLocalPosition(pos);
    go->transform.SetLocalEulerAngles(euler);
    return go;
}

// Returns the renderer, not the object, so callers can hand it to a script or hang further parts
// under its node. The default black glow adds no light of its own.
engine::MeshRenderer* Mesh(const char* name, Transform* parent, const MeshShape& shape, const Color& colour,
                           const Vec3& pos = Vec3(0), const Vec3& euler = Vec3(0),
                           const Color& glow = Color::Black()) {
    auto* r = Node(name, parent, pos, euler)->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = colour;
    r->material.emissive = glow;
    return r;
}

// With playOnEnable false the effect waits for whoever holds the returned pointer to start it, so
// such effects are stored in a field of the skill's script. The effect's duration is left at its
// default unless the caller changes it, as the cask's fuse does.
ParticleEffect* Fx(const char* name, Transform* parent, Kind kind, const Color& colour, int count, float size,
                   float speed, float lifetime, bool playOnEnable, const Vec3& pos = Vec3(0)) {
    auto* fx = Node(name, parent, pos)->AddComponent<ParticleEffect>();
    fx->kind = kind;
    fx->color = colour;
    fx->count = count;
    fx->size = size;
    fx->speed = speed;
    fx->lifetime = lifetime;
    fx->playOnEnable = playOnEnable;
    return fx;
}

// A root moved by code (kinematic) on the skill layer.
GameObject* MovedRoot(const char* name, Transform* parent) {
    GameObject* go = E().CreateGameObject(name, parent);
    go->SetLayer(kSkillLayer);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    // Kinematic, so collisions and forces cannot push it off the path its script gives it.
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    return go;
}

// A free body on the ground-touching layer.
GameObject* BodyRoot(const char* name, Transform* parent, float mass, bool gravity) {
    GameObject* go = E().CreateGameObject(name, parent);
    // The layer alone does not keep the body clear of the character and pickups: that comes from
    // the rules SetupSkillBodyLayer gives the physics world.
    go->SetLayer(kSkillBodyLayer);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    return go;
}

GameObject* BuildStrike(Transform* parent) {
    GameObject* root = MovedRoot("LightningString", parent);
    auto* box = root->AddComponent<engine::BoxCollider>();
    // A trigger reports overlaps without shoving the struck enemy. The box is centred on the root,
    // so it reaches 1.2 above and below it.
    box->SetTrigger(true);
    box->SetSize({1.2f, 2.4f, 1.2f});
    auto* strike = root->AddComponent<LightningString>();
    strike->col = box;
    // The strike flashes bright at the struck enemy's chest.
    strike->fx = Fx("Flash", &root->transform, Kind::Sparks, Color::FromRGB(200, 240, 255), 26, 0.16f, 7,
                    0.35f, false);
    root->SetActive(false);
    return root;
}

// Carries no body or collider, so physics never meets it. Its lifetime of 0.35 equals that of the
// flash in BuildStrike.
GameObject* BuildBolt(Transform* parent) {
    GameObject* root = E().CreateGameObject("LightningBolt", parent);
    auto* line = root->AddComponent<engine::LineBolt>();
    line->color = kBoltBlue;
    line->thickness = 0.16f;
    line->lifetime = 0.35f;
    line->segments = 10;
    line->jaggedness = 0.14f;
    root->AddComponent<LightningBolt>()->line = line;
    root->SetActive(false);
    return root;
}

GameObject* BuildBarrel(Transform* parent) {
    GameObject* root = BodyRoot("Barrel", parent, 6, false);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({0.8f, 1.0f, 0.8f});
    // The root has two colliders: the box is the cask's solid shape and this wider sphere the
    // reach of its explosion. Barrel is given the sphere itself so that it need not tell them
    // apart.
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(2.6f);
    auto* barrel = root->AddComponent<Barrel>();
    barrel->sphereCollider = sphere;
    engine::MeshRenderer* model =
        Mesh("Model", &root->transform, MeshShape::Cylinder(0.4f, 0.95f, 12), kCaskWood);
    // The bands' ring radius of 0.41 is just over the cask's 0.4, so they stand out from the wood.
    // As children of the model they turn with it, like the fuse and the trail below.
    for (float y : {-0.3f, 0.3f})
        Mesh("Band", &model->gameObject->transform, MeshShape::Torus(0.41f, 0.045f, 16, 4), kCaskBand,
             {0, y, 0}, Vec3(0), Color::FromRGB(90, 10, 5));
    // A burning fuse on top and a smoke trail: it reads as a bomb while it flies in fast.
    Fx("Fuse", &model->gameObject->transform, Kind::Sparks, Color::FromRGB(255, 200, 60), 30, 0.1f, 2, 0.3f,
       true, {0, 0.55f, 0})
        ->duration = 0;
    Fx("Trail", &model->gameObject->transform, Kind::Trail, Color(1.0f, 0.55f, 0.2f, 0.7f), 60, 0.45f, 0,
       0.35f, true);
    barrel->meshRenderer = model;
    root->SetActive(false);
    return root;
}

GameObject* BuildBoulder(Transform* parent) {
    GameObject* root = BodyRoot("Boulder", parent, 3, false);
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.4f);
    auto* cask = root->AddComponent<BoulderCrush>();
    cask->col = sphere;
    // The turn of 90 about Z lays the keg on its side. The bands are its children and their
    // offsets turn too: the one at y 0.22 ends up at x -0.22 from the root.
    engine::MeshRenderer* keg =
        Mesh("Model", &root->transform, MeshShape::Cylinder(0.3f, 0.7f, 10), kKegWood, Vec3(0), {0, 0, 90});
    for (float y : {-0.22f, 0.22f})
        Mesh("Band", &keg->gameObject->transform, MeshShape::Torus(0.31f, 0.04f, 14, 4), kKegBand, {0, y, 0},
             Vec3(0), Color::FromRGB(120, 90, 10));
    // Falling fast from high up, it drags a streak of fire behind it.
    cask->fx =
        Fx("Trail", &root->transform, Kind::Trail, Color(1.0f, 0.6f, 0.15f, 0.8f), 70, 0.4f, 0, 0.3f, false);
    root->SetActive(false);
    return root;
}

GameObject* BuildBall(Transform* parent) {
    GameObject* root = BodyRoot("BouncingBall", parent, 1, true);
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    // The same radius as the visible sphere, so the ball touches the ground where it appears to.
    // Change both together.
    sphere->SetRadius(0.32f);
    auto* ball = root->AddComponent<BouncingBall>();
    ball->sphereCollider = sphere;
    engine::MeshRenderer* model = Mesh("Model", &root->transform, MeshShape::Sphere(0.32f, 12), kBallPink,
                                       Vec3(0), Vec3(0), Color::FromRGB(140, 20, 110));
    // Parented to the model, so the white stripe turns with the ball and makes its spin visible on
    // an otherwise even sphere.
    Mesh("Stripe", &model->gameObject->transform, MeshShape::Torus(0.32f, 0.045f, 16, 4), Color::White(),
         Vec3(0), {90, 0, 0}, Color::FromRGB(120, 120, 120));
    Fx("Trail", &root->transform, Kind::Trail, Color(1.0f, 0.45f, 0.85f, 0.7f), 50, 0.35f, 0, 0.3f, true);
    // This puff and the burst below wait for BouncingBall to start them, while the trail above
    // plays by itself whenever the ball is enabled.
    ball->fx = Fx("Bounce", &root->transform, Kind::Ring, kBallPink, 24, 0.3f, 4, 0.35f, false);
    ball->fxDestroy = Fx("Burst", &root->transform, Kind::Burst, kBallPink, 40, 0.35f, 6, 0.5f, false);
    root->SetActive(false);
    return root;
}

GameObject* BuildSnake(Transform* parent) {
    // A free body, though the snake moves itself: a kinematic one would pass unreported through
    // the enemies that stand still to attack, whose bodies are kinematic too.
    GameObject* root = E().CreateGameObject("SnakeRelease", parent);
    root->SetLayer(kSnakeLayer);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(5);
    body->SetUseGravity(false);
    // As a free body the snake can be pushed by what it hits; these constraints keep such contacts
    // from tipping, turning or lifting it.
    body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({0.6f, 0.6f, 1.0f});
    // With a height of 0.6 the box spans 0.05 to 0.65 above the root, so a snake whose root is at
    // ground level does not scrape the ground.
    box->SetCenter({0, 0.35f, 0});
    auto* snake = root->AddComponent<SnakeRelease>();
    GameObject* head = Node("Head", &root->transform, {0, 0.35f, 0.15f});
    Mesh("Skull", &head->transform, MeshShape::Box({0.42f, 0.34f, 0.6f}), kSnakeStone, Vec3(0), Vec3(0),
         Color::FromRGB(20, 40, 15));
    for (float x : {-0.13f, 0.13f})
        Mesh("Eye", &head->transform, MeshShape::Sphere(0.06f, 6), Color::FromRGB(255, 230, 60),
             {x, 0.12f, 0.26f}, Vec3(0), Color::FromRGB(255, 200, 40));
    snake->headOb = &head->transform;
    // The segments form a chain: the first follows the root, the second follows the first, and so
    // on, with this pointer moving back one link each turn of the loop. They all start at the
    // root's origin.
    Transform* front = &root->transform;
    for (int i = 0; i < kSnakeSegments; ++i) {
        GameObject* seg = Node("Segment", &root->transform);
        auto* rb = seg->AddComponent<engine::Rigidbody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        auto* follow = seg->AddComponent<SnakeFollow>();
        follow->rb = rb;
        follow->target.Reset(front);
        // Kept apart from the target, which is the root for the first segment only. Once the
        // segments have left for the world, their parent no longer leads back to the snake.
        follow->snake.Reset(root);
        // The body tapers toward the tail: 0.27 for the first segment, 0.145 for the sixth.
        const float r = 0.27f - 0.025f * static_cast<float>(i);
        follow->look = Mesh("Stone", &seg->transform, MeshShape::Sphere(r, 7),
                            i % 2 ? kSnakeStone : Color::FromRGB(100, 116, 84), {0, 0.35f, 0})
                           ->transform();
        front = &seg->transform;
    }
    root->SetActive(false);
    return root;
}

// Built once and not pooled, and its parent is null, so it returns the transform for the manager
// to hold as its SkillOb.
Transform* BuildBomb(engine::Engine& e) {
    GameObject* root = BodyRoot("BouncingBomb", nullptr, 2, true);
    auto* body = root->AddComponent<engine::SphereCollider>();
    body->SetRadius(0.45f);
    // The solid sphere above makes the bomb bounce and roll; this one is a trigger of radius 3.2,
    // so enemies can come inside the blast's reach without being pushed away.
    auto* blast = root->AddComponent<engine::SphereCollider>();
    blast->SetTrigger(true);
    blast->SetRadius(3.2f);
    auto* bomb = root->AddComponent<BouncingBomb>();
    bomb->sphereCollider = blast;
    bomb->rb = root->GetComponent<engine::Rigidbody>();
    Mesh("Model", &root->transform, MeshShape::Sphere(0.45f, 12), kBombBlack, Vec3(0), Vec3(0),
         Color::FromRGB(20, 20, 26));
    // The cap spans 0.39 to 0.57 above the centre, so its foot sinks into the sphere of radius
    // 0.45 and no gap shows. The fuse sits just over it at 0.6.
    Mesh("Cap", &root->transform, MeshShape::Cylinder(0.12f, 0.18f, 8), Color::FromRGB(230, 40, 30),
         {0, 0.48f, 0}, Vec3(0), Color::FromRGB(200, 30, 20));
    // The burning fuse: it spits sparks for as long as the bomb lives.
    bomb->fx = Fx("Fuse", &root->transform, Kind::Sparks, Color::FromRGB(255, 190, 60), 40, 0.12f, 3, 0.3f,
                  false, {0, 0.6f, 0});
    (void)e;
    root->SetActive(false);
    return &root->transform;
}

}  // namespace

// The rules belong to pairs of layers, not to objects, so one call covers the pooled bodies made
// later as well. Ignoring the layer against itself lets casks, balls and the bomb pass through one
// another.
void SetupSkillBodyLayer(engine::Engine& e) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    world.IgnoreLayerCollision(kSkillBodyLayer, kPickupLayer);
    world.IgnoreLayerCollision(kSkillBodyLayer, kSkillLayer);
    world.IgnoreLayerCollision(kSkillBodyLayer, kSkillBodyLayer);
    // Casks, balls and bombs roll through the character: only enemies and the ground stop them.
    world.IgnoreLayerCollision(kSkillBodyLayer, kPlayerLayer);
}

// Pool records store the address of the template, so each of these six getters returns a function
// static, made on first use and never moved.
const engine::Template& LightningStrikeTemplate() {
    static const engine::Template t{"LightningString", BuildStrike};
    return t;
}
const engine::Template& LightningBoltTemplate() {
    static const engine::Template t{"LightningBolt", BuildBolt};
    return t;
}
const engine::Template& BarrelTemplate() {
    static const engine::Template t{"Barrel", BuildBarrel};
    return t;
}
const engine::Template& BoulderTemplate() {
    static const engine::Template t{"Boulder", BuildBoulder};
    return t;
}
const engine::Template& BouncingBallTemplate() {
    static const engine::Template t{"BouncingBall", BuildBall};
    return t;
}
const engine::Template& SnakeTemplate() {
    static const engine::Template t{"SnakeRelease", BuildSnake};
    return t;
}

// The keys are the managers' own constants, so a record and the manager that names it cannot drift
// apart. Lightning takes two records, one for the strike and one for the line between links.
std::vector<SkillPools::Pool> ProjectileSkillPoolRecords() {
    return {{M_LightningString::kStrikeKey, &LightningStrikeTemplate(), kStrikePoolSize},
            {M_LightningString::kBoltKey, &LightningBoltTemplate(), kBoltPoolSize},
            {M_Barrel::kPoolKey, &BarrelTemplate(), kBarrelPoolSize},
            {M_BoulderCrush::kPoolKey, &BoulderTemplate(), kBoulderPoolSize},
            {M_BouncingBall::kPoolKey, &BouncingBallTemplate(), kBallPoolSize},
            {M_SnakeRelease::kPoolKey, &SnakeTemplate(), kSnakePoolSize}};
}

void AttachProjectileSkills(engine::Engine& e, Transform* skills) {
    // Without a parent nothing is done at all, and the layer rules are not set either.
    if (!skills) return;
    SetupSkillBodyLayer(e);

    GameObject* boomerangs = Node("M_Bomerang", skills);
    for (int i = 0; i < kBoomerangCount; ++i) {
        GameObject* root = MovedRoot("Bomerang", &boomerangs->transform);
        auto* sphere = root->AddComponent<engine::SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(0.55f);
        auto* b = root->AddComponent<Bomerang>();
        // The index tells the four apart and gives each its direction, so it must stay within 0 to
        // 3 and not repeat.
        b->Index = i;
        GameObject* look = Node("bomerang", &root->transform);
        // Two flat arms in a wide V, bright orange with a warm glow.
        for (float yaw : {-55.0f, 55.0f}) {
            // The arm is a bare pivot: turning it swings the blade, which is set 0.26 forward,
            // around the shared hinge. Each blade runs from -0.05 to 0.57 along its arm, so the
            // two overlap at the hinge, and yaws of -55 and 55 open the V to 110 degrees.
            GameObject* arm = Node("Arm", &look->transform, Vec3(0), {0, yaw, 0});
            Mesh("Blade", &arm->transform, MeshShape::Box({0.16f, 0.06f, 0.62f}), kBoomerangWood,
                 {0, 0, 0.26f}, Vec3(0), Color::FromRGB(150, 80, 10));
        }
        Fx("Trail", &root->transform, Kind::Trail, Color(1.0f, 0.7f, 0.25f, 0.6f), 45, 0.3f, 0, 0.25f, true);
        // The script gets the look, not the root, so spinning it leaves the root's own rotation,
        // the trigger and the trail alone.
        b->bomerang = &look->transform;
        root->SetActive(false);
    }
    // Added after the loop, so the four children are already in place when the manager is created.
    boomerangs->AddComponent<M_Bomerang>()->skillName = SkillName::Boomerang;

    Node("M_LightningString", skills)->AddComponent<M_LightningString>()->skillName =
        SkillName::LightningString;
    Node("M_Barrel", skills)->AddComponent<M_Barrel>()->skillName = SkillName::Barrel;
    Node("M_BoulderCrush", skills)->AddComponent<M_BoulderCrush>()->skillName = SkillName::BoulderCrush;
    Node("M_BouncingBall", skills)->AddComponent<M_BouncingBall>()->skillName = SkillName::BouncingBall;
    auto* bombManager = Node("M_BouncingBomb", skills)->AddComponent<M_BouncingBomb>();
    bombManager->skillName = SkillName::BouncingBomb;
    // The bomb is not a child of this node, so this pointer is the manager's link to it.
    bombManager->SkillOb = BuildBomb(e);
    Node("M_SnakeRelease", skills)->AddComponent<M_SnakeRelease>()->skillName = SkillName::SnakeRelease;
}

}  // namespace game::content
