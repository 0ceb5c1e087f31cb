/*
 * Builds the scene objects for six area skills: shield, snowstorm, whirling blade, foot fire,
 * cyclone and black hole. The last four have hit objects made from templates, which
 * AreaSkillPoolRecords pairs with pool keys and sizes for SkillPools; the shield and the snow
 * field are built once, with their managers, by AttachAreaSkills. A builder makes a root with its
 * collider, hangs the visuals under it and registers in a SkillLevelLook whatever changes with the
 * level. The small helpers at the top reach the engine through Engine::Current(), so an engine
 * must be current before a template or AttachAreaSkills runs.
 */
#include "game/content/AreaSkillTemplates.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/SkillTemplates.h"
#include "game/skills/BlackHole.h"
#include "game/skills/Cyclone.h"
#include "game/skills/FootFire.h"
#include "game/skills/GroundMark.h"
#include "game/skills/M_BlackHole.h"
#include "game/skills/M_Cyclone.h"
#include "game/skills/M_FootFire.h"
#include "game/skills/M_Shield.h"
#include "game/skills/M_Snowstorm.h"
#include "game/skills/M_WhirlingBlade.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillLevelLook.h"
#include "game/skills/Snowstorm.h"
#include "game/skills/WhirlingBlade.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using engine::Vec3;
using Kind = engine::ParticleEffect::Kind;

constexpr int kVortexPoolSize = 3;
constexpr int kFirePatchPoolSize = 32;
constexpr int kTornadoPoolSize = 6;
constexpr int kBlackHolePoolSize = 4;

// One colour family per skill, so each reads apart from the others and from the enemies.
const Color kGold = Color::FromRGB(255, 205, 70);
const Color kIce = Color::FromRGB(175, 225, 255);
const Color kMagenta = Color::FromRGB(225, 70, 235);
// Foot fire uses two tones: kFire for the scorch's glow, the smoke and the worn piece, kFlame for
// the flame cones and the sparks at the feet.
const Color kFire = Color::FromRGB(255, 110, 20);
const Color kFlame = Color::FromRGB(255, 200, 60);
const Color kWind = Color::FromRGB(110, 225, 185);
const Color kViolet = Color::FromRGB(150, 70, 255);

// Replaces whatever alpha the colour had; the three colour channels stay as they are.
Color WithAlpha(const Color& c, float a) {
    return Color(c.r, c.g, c.b, a);
}
// Scales the colour channels and sets alpha to 1, so a translucent input comes out opaque. Used
// for emissive glows: Dim(kGold, 0.4) turns 255, 205, 70 into 102, 82, 28.
Color Dim(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, 1);
}

// Dereferences the current engine without a check, because a template's builder is given only a
// parent. Calling any helper below with no current engine would dereference null.
engine::Engine& E() {
    return *engine::Engine::Current();
}

// Position and angles are local to the parent. The layer is not set here, so a child does not take
// its hit root's layer from this call; the children carry visuals and no colliders.
GameObject* Node(const char* name, Transform* parent, const Vec3& pos = Vec3(0),
                 const Vec3& euler = Vec3(0)) {
    GameObject* go = E().CreateGameObject(name, parent);
    go->transform.SetLocalPosition(pos);
    go->transform.SetLocalEulerAngles(euler);
    return go;
}

// Makes a node of its own for the renderer, so the result can be switched on and off or listed as
// a level part through its gameObject. The default black glow adds no emission.
engine::MeshRenderer* Mesh(const char* name, Transform* parent, const MeshShape& shape, const Color& colour,
                           const Vec3& pos = Vec3(0), const Vec3& euler = Vec3(0),
                           const Color& glow = Color::Black()) {
    auto* r = Node(name, parent, pos, euler)->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = colour;
    r->material.emissive = glow;
    return r;
}

// A flat mark lying on the ground under its object, whatever height and scale the object has.
engine::MeshRenderer* GroundDisc(const char* name, Transform* parent, float radius, const Color& colour,
                                 const Color& glow, float height = 0.03f) {
    engine::MeshRenderer* r =
        Mesh(name, parent, MeshShape::Cylinder(radius, 0.02f, 40), colour, Vec3(0), Vec3(0), glow);
    // The mesh is placed at the parent's origin; its height above the ground comes from
    // GroundMark. That is why the builders give no position for discs and rings, even where the
    // root floats a unit up.
    r->gameObject->AddComponent<GroundMark>()->height = height;
    return r;
}

// The default height of 0.06 lies above GroundDisc's 0.03, so a rim drawn over a disc of the same
// skill does not share its plane and flicker. The torus reaches out to radius + tube, so callers
// subtract the tube from the reach: for the vortex 1.74 + 0.06 = 1.8.
engine::MeshRenderer* GroundRing(const char* name, Transform* parent, float radius, float tube,
                                 const Color& colour, const Color& glow, float height = 0.06f) {
    engine::MeshRenderer* r =
        Mesh(name, parent, MeshShape::Torus(radius, tube, 48, 6), colour, Vec3(0), Vec3(0), glow);
    r->gameObject->AddComponent<GroundMark>()->height = height;
    return r;
}

// Leaves playOnEnable at its default. An effect that must wait for a particular moment, such as a
// burst, has to be given playOnEnable = false by its builder.
engine::ParticleEffect* Particles(const char* name, Transform* parent, Kind kind, const Color& colour,
                                  int count, float size, float speed, float lifetime, float radius = 0,
                                  const Vec3& pos = Vec3(0)) {
    auto* fx = Node(name, parent, pos)->AddComponent<engine::ParticleEffect>();
    fx->kind = kind;
    fx->color = colour;
    fx->count = count;
    fx->size = size;
    fx->speed = speed;
    fx->lifetime = lifetime;
    fx->radius = radius;
    return fx;
}

// A hit object's root: moved by code, never by the physics.
GameObject* HitRoot(const char* name, Transform* parent, int layer = kSkillLayer) {
    GameObject* go = E().CreateGameObject(name, parent);
    // The default layer suits the trigger objects. Only the cyclone passes another one,
    // kSolidSkillLayer, because its collider is solid and needs the collision rules set in
    // SetupSolidSkillLayer.
    go->SetLayer(layer);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    return go;
}

// The radius should be the same constant that sizes the drawn ground mark, so that what the player
// sees matches what is hit.
engine::SphereCollider* TriggerSphere(GameObject* go, float radius, const Vec3& centre = Vec3(0)) {
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(radius);
    sphere->SetCenter(centre);
    return sphere;
}

// Returns an empty look for the builder to fill. A glows entry holds a renderer with its darker
// and its brighter emissive, a parts entry an object with the level it joins from, and an effects
// entry a particle effect with its lower and higher particle count. The lower count repeats the
// count the effect is built with, so change both together.
SkillLevelLook* Look(GameObject* go) {
    return go->AddComponent<SkillLevelLook>();
}

// ---- pooled hit objects ----

GameObject* BuildVortex(Transform* parent) {
    GameObject* root = HitRoot("WhirlingBlade", parent);
    // The sphere is centred half a unit up because this root sits on the ground; the black hole,
    // whose root floats, needs no such offset.
    TriggerSphere(root, kVortexRadius, {0, 0.5f, 0});
    root->AddComponent<WhirlingBlade>();
    SkillLevelLook* look = Look(root);
    engine::MeshRenderer* disc =
        GroundDisc("Disc", &root->transform, kVortexRadius, WithAlpha(kMagenta, 0.22f), Dim(kMagenta, 0.25f));
    engine::MeshRenderer* rim =
        GroundRing("Rim", &root->transform, kVortexRadius - 0.06f, 0.06f, kMagenta, Dim(kMagenta, 0.4f));
    look->glows.push_back({rim, Dim(kMagenta, 0.35f), Dim(kMagenta, 0.9f)});
    look->glows.push_back({disc, Dim(kMagenta, 0.15f), Dim(kMagenta, 0.4f)});
    // Curved arms sweeping round the centre, brightest at their tips where they move fastest.
    for (int i = 0; i < 6; ++i) {
        // Six arms 60 degrees apart. Arms 0, 2 and 4 stand at 0, 120 and 240 degrees and are there
        // from the start; the odd ones fill the gaps at 60, 180 and 300, so the wheel is evenly
        // spaced both before and after they join.
        const float yaw = 60.0f * static_cast<float>(i);
        GameObject* arm = Node("Blade", &root->transform, {0, 0.45f, 0}, {0, yaw, 0});
        // The box is 1.2 long, centred at x 0.25, z 0.85 and turned 25 degrees, so its outer end
        // lies near x 0.50, z 1.39. The trail sits just past that at 0.55, 1.45, about 1.55 from
        // the centre and so inside the 1.8 reach. Move the two together.
        engine::MeshRenderer* blade = Mesh("Edge", &arm->transform, MeshShape::Box({0.12f, 0.08f, 1.2f}),
                                           kMagenta, {0.25f, 0, 0.85f}, {0, 25, 0}, Dim(kMagenta, 0.6f));
        look->glows.push_back({blade, Dim(kMagenta, 0.3f), Dim(kMagenta, 0.85f)});
        // Speed 0: the particles get no speed of their own, and the trail is drawn out by the
        // arm's motion. It hangs on the arm, so a hidden arm hides its trail as well.
        Particles("Tip", &arm->transform, Kind::Trail, WithAlpha(Color::FromRGB(255, 150, 255), 0.8f), 70,
                  0.22f, 0, 0.22f, 0, {0.55f, 0, 1.45f});
        // Odd arms join from level 3: twice the blades.
        if (i % 2 == 1) look->parts.push_back({arm, 3});
    }
    GameObject* core = Mesh("Core", &root->transform, MeshShape::Torus(0.45f, 0.09f, 20, 6), kMagenta,
                            {0, 0.5f, 0}, Vec3(0), Color::FromRGB(255, 120, 255))
                           ->gameObject;
    look->parts.push_back({core, 5});
    root->SetActive(false);
    return root;
}

GameObject* BuildFirePatch(Transform* parent) {
    GameObject* root = HitRoot("FootFire", parent);
    TriggerSphere(root, kFirePatchRadius, {0, 0.4f, 0});
    root->AddComponent<FootFire>();
    SkillLevelLook* look = Look(root);
    engine::MeshRenderer* scorch = GroundDisc("Scorch", &root->transform, kFirePatchRadius,
                                              WithAlpha(Color::FromRGB(230, 60, 10), 0.5f), Dim(kFire, 0.3f));
    look->glows.push_back({scorch, Dim(kFire, 0.2f), Dim(kFire, 0.6f)});
    for (int i = 0; i < 3; ++i) {
        // Steps of 2.1 radians are about 120 degrees, which spreads three flames round a circle of
        // radius 0.35. For i = 1 the flame stands near x 0.30, z -0.18.
        const float a = 2.1f * static_cast<float>(i);
        engine::MeshRenderer* flame =
            Mesh("Flame", &root->transform, MeshShape::Cone(0.16f, 0.55f, 6), WithAlpha(kFlame, 0.85f),
                 {0.35f * std::sin(a), 0.28f, 0.35f * std::cos(a)}, Vec3(0), Dim(kFlame, 0.7f));
        look->glows.push_back({flame, Dim(kFlame, 0.5f), kFlame});
    }
    GameObject* core = Mesh("Core", &root->transform, MeshShape::Cone(0.22f, 0.85f, 6),
                            WithAlpha(kFlame, 0.9f), {0, 0.42f, 0}, Vec3(0), Color::FromRGB(255, 230, 120))
                           ->gameObject;
    look->parts.push_back({core, 4});
    // The smoke spreads over 0.7 of the patch radius, 0.63 units, so it starts well inside the
    // scorch mark.
    engine::ParticleEffect* smoke = Particles("Flames", &root->transform, Kind::Smoke, kFire, 8, 0.35f, 1.6f,
                                              0.6f, kFirePatchRadius * 0.7f);
    look->effects.push_back({smoke, 8, 18});
    root->SetActive(false);
    return root;
}

GameObject* BuildTornado(Transform* parent) {
    // It rides at chest height, so the funnel reaches down one unit to the ground.
    GameObject* root = HitRoot("Cyclone", parent, kSolidSkillLayer);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kTornadoRadius);
    capsule->SetHeight(kTornadoHeight);
    // With a height of 3 the centre lands at 0.5, half the height above a foot at -1, which is the
    // ground when the root rides one unit up. A change of riding height must change this 1 as
    // well. The collider is left solid, unlike the trigger spheres of the other hit objects.
    capsule->SetCenter({0, kTornadoHeight / 2 - 1, 0});
    auto* cyclone = root->AddComponent<Cyclone>();
    SkillLevelLook* look = Look(root);
    // Pairs of height and radius from the foot upwards: each ring is wider than the one below,
    // which gives the funnel its shape.
    const float rings[][2] = {{-0.8f, 0.3f}, {-0.2f, 0.5f}, {0.4f, 0.7f}, {1.0f, 0.9f}, {1.6f, 1.1f}};
    int index = 0;
    for (auto [y, radius] : rings) {
        // The index thickens the tube from 0.1 at the foot to 0.22 at the top and shifts every
        // second ring 0.08 sideways, so the stack looks ragged and not like a smooth cone.
        engine::MeshRenderer* ring = Mesh(
            "Swirl", &root->transform,
            MeshShape::Torus(radius, 0.1f + 0.03f * static_cast<float>(index), 20, 5), WithAlpha(kWind, 0.8f),
            {0.08f * static_cast<float>(index % 2), y, 0}, {8, 0, -6}, Dim(kWind, 0.3f));
        look->glows.push_back({ring, Dim(kWind, 0.2f), Dim(kWind, 0.75f)});
        ++index;
    }
    // Turned 180 degrees about X so the cone widens upwards like the rings around it.
    Mesh("Funnel", &root->transform, MeshShape::Cone(1.0f, 2.8f, 12), WithAlpha(kWind, 0.28f), {0, 0.5f, 0},
         {180, 0, 0}, Dim(kWind, 0.15f));
    GameObject* crown =
        Mesh("Crown", &root->transform, MeshShape::Torus(1.35f, 0.12f, 24, 5),
             WithAlpha(Color::FromRGB(235, 255, 240), 0.9f), {0, 2.1f, 0}, Vec3(0), Dim(kWind, 0.8f))
            ->gameObject;
    look->parts.push_back({crown, 5});
    // Drawn wider than the collider: the ring's middle line is at 0.9 while the capsule's radius
    // is 0.7. It shows dust, not the exact reach.
    GroundRing("Dust", &root->transform, kTornadoRadius + 0.2f, 0.08f, Color::FromRGB(200, 190, 150),
               Color::FromRGB(60, 55, 40));
    Particles("DustTrail", &root->transform, Kind::Trail, WithAlpha(Color::FromRGB(200, 190, 150), 0.7f), 30,
              0.35f, 1.5f, 0.6f, 0.6f, {0, -0.8f, 0});
    engine::ParticleEffect* blowout =
        Particles("Blowout", &root->transform, Kind::Burst, kWind, 40, 0.45f, 7, 0.6f, 0.5f);
    // Without this the blowout would play each time the cyclone is switched on. It is handed to
    // Cyclone as fxDestroy instead.
    blowout->playOnEnable = false;
    cyclone->fxDestroy = blowout;
    root->SetActive(false);
    return root;
}

GameObject* BuildBlackHole(Transform* parent) {
    GameObject* root = HitRoot("BlackHole", parent);
    TriggerSphere(root, kBlackHoleRadius);
    auto* hole = root->AddComponent<BlackHole>();
    SkillLevelLook* look = Look(root);
    // Everything shown while the hole pulls hangs under this one node, so switching it off hides
    // the core, the rings and the ground marks together.
    GameObject* swirl = Node("Swirl", &root->transform);
    engine::MeshRenderer* reach =
        GroundDisc("Reach", &swirl->transform, kBlackHoleRadius, WithAlpha(Color::FromRGB(40, 10, 70), 0.4f),
                   Dim(kViolet, 0.12f));
    engine::MeshRenderer* edge =
        GroundRing("Edge", &swirl->transform, kBlackHoleRadius - 0.08f, 0.08f, kViolet, Dim(kViolet, 0.5f));
    look->glows.push_back({edge, Dim(kViolet, 0.4f), Dim(kViolet, 1.0f)});
    look->glows.push_back({reach, Dim(kViolet, 0.08f), Dim(kViolet, 0.25f)});
    Mesh("Core", &swirl->transform, MeshShape::Sphere(0.55f, 10), Color::FromRGB(8, 2, 16));
    engine::MeshRenderer* disk = Mesh("Accretion", &swirl->transform, MeshShape::Torus(0.95f, 0.13f, 28, 6),
                                      kViolet, Vec3(0), {18, 0, 0}, Dim(kViolet, 0.8f));
    look->glows.push_back({disk, Dim(kViolet, 0.6f), Color::FromRGB(210, 150, 255)});
    GameObject* second = Mesh("Accretion2", &swirl->transform, MeshShape::Torus(1.25f, 0.08f, 28, 6),
                              Color::FromRGB(200, 120, 255), Vec3(0), {-25, 40, 0}, Dim(kViolet, 0.9f))
                             ->gameObject;
    look->parts.push_back({second, 3});
    GameObject* third =
        Mesh("Accretion3", &swirl->transform, MeshShape::Torus(1.55f, 0.07f, 28, 6),
             Color::FromRGB(230, 170, 255), Vec3(0), {35, -30, 0}, Color::FromRGB(200, 130, 255))
            ->gameObject;
    look->parts.push_back({third, 5});
    // The swirl object is the hole's effect: on while it pulls, off when it bursts.
    auto* specks = swirl->AddComponent<engine::ParticleEffect>();
    // Filled in by hand because Particles() would create a child node, while this effect has to
    // sit on the swirl object itself: hole->fx then leads to the whole swirl.
    specks->kind = Kind::Trail;
    specks->color = WithAlpha(Color::FromRGB(190, 130, 255), 0.8f);
    specks->count = 40;
    specks->size = 0.2f;
    specks->speed = 0.5f;
    specks->lifetime = 0.8f;
    specks->radius = kBlackHoleRadius * 0.9f;
    look->effects.push_back({specks, 40, 90});
    hole->fx = specks;
    // A child of the root and not of the swirl, so it can still be seen once the swirl is off. The
    // root floats one unit up, so y -0.8 puts the ring 0.2 above the ground.
    engine::ParticleEffect* burst =
        Particles("Burst", &root->transform, Kind::Ring, kViolet, 80, 0.6f, 12, 0.45f, 0.4f, {0, -0.8f, 0});
    burst->playOnEnable = false;
    hole->EndSkillFx = burst;
    root->SetActive(false);
    return root;
}

// ---- fixed objects under the managers ----

void BuildShield(GameObject* manager, M_Shield* shield) {
    // The manager itself is the hit object here, so it gets the layer, the kinematic body and the
    // trigger that HitRoot and TriggerSphere give a pooled object. The M_Shield component must
    // already exist, since its col and fx are filled in below.
    manager->SetLayer(kSkillLayer);
    auto* rb = manager->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    shield->col = TriggerSphere(manager, kShieldRadius);
    GameObject* bubble = Node("Bubble", &manager->transform);
    // The look goes on the bubble and not on the manager, next to the visuals it changes.
    SkillLevelLook* look = Look(bubble);
    Mesh("Dome", &bubble->transform, MeshShape::Sphere(kShieldRadius - 0.2f, 14), WithAlpha(kGold, 0.2f),
         Vec3(0), Vec3(0), Dim(kGold, 0.25f));
    engine::MeshRenderer* band =
        Mesh("Band", &bubble->transform, MeshShape::Torus(kShieldRadius - 0.15f, 0.05f, 36, 5), kGold,
             {0, -0.2f, 0}, Vec3(0), Dim(kGold, 0.6f));
    look->glows.push_back({band, Dim(kGold, 0.45f), Color::FromRGB(255, 235, 150)});
    engine::MeshRenderer* halo =
        GroundRing("Halo", &bubble->transform, kShieldRadius - 0.1f, 0.07f, kGold, Dim(kGold, 0.5f));
    look->glows.push_back({halo, Dim(kGold, 0.4f), Dim(kGold, 1.0f)});
    // Both orbits have an outer radius of 1.25 + 0.04 = 1.29, just inside the dome's 1.3. They
    // tilt 60 degrees in opposite directions, so they cross once the second joins at level 5.
    GameObject* orbit2 =
        Mesh("Orbit2", &bubble->transform, MeshShape::Torus(kShieldRadius - 0.25f, 0.04f, 36, 5), kGold,
             Vec3(0), {60, 0, 0}, Dim(kGold, 0.8f))
            ->gameObject;
    look->parts.push_back({orbit2, 3});
    GameObject* orbit3 =
        Mesh("Orbit3", &bubble->transform, MeshShape::Torus(kShieldRadius - 0.25f, 0.04f, 36, 5), kGold,
             Vec3(0), {-60, 0, 0}, Dim(kGold, 0.8f))
            ->gameObject;
    look->parts.push_back({orbit3, 5});
    engine::ParticleEffect* glints =
        Particles("Glints", &bubble->transform, Kind::Trail, WithAlpha(Color::FromRGB(255, 240, 170), 0.9f),
                  10, 0.16f, 0.4f, 0.5f, kShieldRadius - 0.2f);
    look->effects.push_back({glints, 10, 40});
    shield->fx = bubble;
    // Only the bubble starts switched off; the manager stays active.
    bubble->SetActive(false);
}

Transform* BuildSnowField(Transform* manager) {
    GameObject* root = HitRoot("Snowstorm", manager);
    // Centred a little under the manager, so the sphere's widest part is at an enemy's waist.
    root->transform.SetLocalPosition({0, -0.3f, 0});
    TriggerSphere(root, kSnowRadius);
    auto* snow = root->AddComponent<Snowstorm>();
    SkillLevelLook* look = Look(root);
    engine::MeshRenderer* field =
        GroundDisc("Field", &root->transform, kSnowRadius, WithAlpha(Color::FromRGB(225, 242, 255), 0.38f),
                   Dim(kIce, 0.25f));
    engine::MeshRenderer* rim = GroundRing("Rim", &root->transform, kSnowRadius - 0.1f, 0.1f,
                                           Color::FromRGB(230, 248, 255), Dim(kIce, 0.5f));
    look->glows.push_back({rim, Dim(kIce, 0.35f), Dim(kIce, 1.0f)});
    look->glows.push_back({field, Dim(kIce, 0.12f), Dim(kIce, 0.35f)});
    // Inner rings at 0.62 and 0.3 of the reach, about 2.8 and 1.35 units. They mark higher levels
    // only; the trigger has the full radius whichever of them are shown.
    GameObject* frost =
        GroundRing("Frost", &root->transform, kSnowRadius * 0.62f, 0.06f, kIce, Dim(kIce, 0.7f))->gameObject;
    look->parts.push_back({frost, 3});
    GameObject* frost2 =
        GroundRing("Frost2", &root->transform, kSnowRadius * 0.3f, 0.06f, kIce, Dim(kIce, 0.9f))->gameObject;
    look->parts.push_back({frost2, 5});
    engine::ParticleEffect* flakes =
        Particles("Snow", &root->transform, Kind::Trail, WithAlpha(Color::White(), 0.9f), 70, 0.2f, 1.5f,
                  1.1f, kSnowRadius * 0.95f, {0, 0.6f, 0});
    look->effects.push_back({flakes, 70, 170});
    snow->fx = flakes;
    // The flakes have a switch of their own besides the root's: with only the root turned on no
    // snow falls until this object is turned on too.
    flakes->gameObject->SetActive(false);
    root->SetActive(false);
    return &root->transform;
}

// The name and any SkillOb or fx are assigned after AddComponent returns, so a manager cannot rely
// on them while it is being added.
template <class Manager>
Manager* AddManager(GameObject* go, SkillName name) {
    auto* m = go->AddComponent<Manager>();
    m->skillName = name;
    return m;
}

Transform* Skin(const char* name, Transform* bone, const MeshShape& shape, const Color& colour,
                const Vec3& pos, const Vec3& euler = Vec3(0), const Color& glow = Color::Black()) {
    // A body without this bone just goes without the piece; AttachAreaSkills skips the null.
    if (!bone) return nullptr;
    return Mesh(name, bone, shape, colour, pos, euler, glow)->transform();
}

}  // namespace

void SetupSolidSkillLayer(engine::Engine& e) {
    // The listed layers are switched off against the solid layer, which includes itself, so two
    // cyclones pass through each other. Layers not listed, such as the enemies', keep their
    // collisions. The arena border is not listed either: BuildArenaBorders switches its layer off
    // against every layer but the player's.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    for (int other : {kGroundLayer, kPickupLayer, kSkillLayer, kSolidSkillLayer, kPlayerLayer})
        world.IgnoreLayerCollision(kSolidSkillLayer, other);
}

const engine::Template& VortexTemplate() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // address that AreaSkillPoolRecords takes stays valid. The same holds for the three templates
    // below.
    static const engine::Template t{"WhirlingBlade", [](Transform* parent) { return BuildVortex(parent); }};
    return t;
}

const engine::Template& FirePatchTemplate() {
    static const engine::Template t{"FootFire", [](Transform* parent) { return BuildFirePatch(parent); }};
    return t;
}

const engine::Template& TornadoTemplate() {
    static const engine::Template t{"Cyclone", [](Transform* parent) { return BuildTornado(parent); }};
    return t;
}

const engine::Template& BlackHoleTemplate() {
    static const engine::Template t{"BlackHole", [](Transform* parent) { return BuildBlackHole(parent); }};
    return t;
}

std::vector<SkillPools::Pool> AreaSkillPoolRecords() {
    // The keys come from the managers' own constants, so a record and the manager that asks for it
    // cannot drift apart. The records hold pointers to the shared templates, not copies.
    return {{M_WhirlingBlade::kPoolKey, &VortexTemplate(), kVortexPoolSize},
            {M_FootFire::kPoolKey, &FirePatchTemplate(), kFirePatchPoolSize},
            {M_Cyclone::kPoolKey, &TornadoTemplate(), kTornadoPoolSize},
            {M_BlackHole::kPoolKey, &BlackHoleTemplate(), kBlackHolePoolSize}};
}

void AttachAreaSkills(engine::Engine& e, Transform* skills, Transform* body, SkillController* controller) {
    // Without a parent or a controller nothing is created and the layer rules are not set either.
    // A missing body is dealt with further down and costs only the worn pieces.
    if (!skills || !controller) return;
    // This is the only use of `e`; the objects below are created through Engine::Current(). The
    // two must be the same engine, or the layer rules would land in another world than the
    // cyclones.
    SetupSolidSkillLayer(e);

    GameObject* shieldManager = Node("M_Shield", skills);
    auto* shield = AddManager<M_Shield>(shieldManager, SkillName::Shield);
    BuildShield(shieldManager, shield);

    GameObject* snowManager = Node("M_Snowstorm", skills);
    Transform* field = BuildSnowField(&snowManager->transform);
    AddManager<M_Snowstorm>(snowManager, SkillName::Snowstorm)->SkillOb = field;

    GameObject* vortexManager = Node("M_WhirlingBlade", skills);
    // The vortex's size at scale 1; each level adds 5 % of it.
    Transform* reference = &Node("VortexSize", &vortexManager->transform)->transform;
    // Kept inactive because it draws nothing: only its transform is needed, as a size to measure
    // from.
    reference->gameObject->SetActive(false);
    AddManager<M_WhirlingBlade>(vortexManager, SkillName::WhirlingBlade)->SkillOb = reference;

    GameObject* fireManager = Node("M_FootFire", skills);
    GameObject* embers = Node("Embers", &fireManager->transform, {0, -0.85f, 0});
    Particles("Sparks", &embers->transform, Kind::Smoke, kFlame, 14, 0.3f, 1.4f, 0.5f, 0.35f);
    embers->SetActive(false);
    auto* fire = AddManager<M_FootFire>(fireManager, SkillName::FootFire);
    // One object serves twice: fx takes the GameObject and SkillOb its transform, so moving,
    // scaling or switching off the embers through one affects the other.
    fire->fx = embers;
    fire->SkillOb = &embers->transform;

    // These two get no SkillOb or fx here; their hit objects come from the pools listed in
    // AreaSkillPoolRecords.
    AddManager<M_Cyclone>(Node("M_Cyclone", skills), SkillName::Cyclone);
    AddManager<M_BlackHole>(Node("M_BlackHole", skills), SkillName::BlackHole);

    // What the character wears for each; each name is contained in its skill's name only.
    if (!body) return;
    Transform* spine = body->Find("Spine_M");
    Transform* shoulder = body->Find("Shoulder_R");
    Transform* head = body->Find("Head_M");
    Transform* knee = body->Find("Knee_L");
    // All six pieces are created, in the order written, before the loop body first runs. Skins
    // therefore receives them in that order, minus any whose bone was not found.
    for (Transform* skin :
         {Skin("Shield", shoulder, MeshShape::Cylinder(0.12f, 0.03f, 10), kGold, {0.06f, -0.05f, 0},
               {0, 0, 90}, Dim(kGold, 0.4f)),
          Skin("Snow", head, MeshShape::Sphere(0.05f, 4), kIce, {0.12f, 0.3f, 0}, Vec3(0), Dim(kIce, 0.5f)),
          Skin("Whirling", spine, MeshShape::Torus(0.09f, 0.025f, 12, 4), kMagenta, {0, 0.3f, -0.17f},
               {90, 0, 0}, Dim(kMagenta, 0.5f)),
          Skin("FootFire", knee, MeshShape::Cone(0.05f, 0.12f, 6), kFire, {0, -0.35f, 0.08f}, Vec3(0),
               Dim(kFire, 0.6f)),
          Skin("Cyclone", spine, MeshShape::Cone(0.07f, 0.16f, 8), kWind, {-0.15f, 0.15f, -0.16f},
               {180, 0, 0}, Dim(kWind, 0.3f)),
          Skin("BlackHole", spine, MeshShape::Sphere(0.06f, 6), Color::FromRGB(20, 5, 35),
               {0.15f, 0.15f, -0.16f}, Vec3(0), Dim(kViolet, 0.5f))})
        if (skin) {
            // Each piece starts hidden, and is handed to the controller through Skins.
            skin->gameObject->SetActive(false);
            controller->Skins.push_back(skin);
        }
}

}  // namespace game::content
