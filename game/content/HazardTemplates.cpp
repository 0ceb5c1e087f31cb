/*
 * Builds the arena's hazards from code: sweeping blades and shurikens, falling bombs, a ring of
 * bomb-carrying chickens and the floor markings that announce danger. Small helpers make nodes,
 * coloured shapes, kinematic bodies and particle effects, and the builders combine them with
 * trigger colliders and the gameplay components that do the work at run time. Each builder is
 * wrapped in a template held in a static, so other code can keep its address and instantiate it
 * later. Damage values are read from one shared table while an object is being built.
 */
#include "game/content/HazardTemplates.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/enemies/BoomEnemy.h"
#include "game/enemies/ChickenBoom.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/ExploceEffect.h"
#include "game/enemies/GaQuay.h"
#include "game/waves/BombFuse.h"
#include "game/waves/GaXoayEvent.h"
#include "game/waves/GroupEnemyEvent.h"
#include "game/waves/MuaBoom.h"
#include "game/waves/SlashEvent.h"
#include "game/waves/SpawnEventWave.h"
#include "game/waves/WarningMarker.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using engine::Vec3;
using Kind = engine::ParticleEffect::Kind;

// Dereferenced without a check, so the builders may only run while an engine is current.
engine::Engine& E() {
    return *engine::Engine::Current();
}

const Color kWarningRed = Color::FromRGB(255, 60, 40);
const Color kWarningBright = Color::FromRGB(255, 200, 80);
const Color kBombBlack = Color::FromRGB(38, 38, 44);
const Color kSpark = Color::FromRGB(255, 170, 40);
const Color kWhite = Color::FromRGB(245, 245, 240);
const Color kRed = Color::FromRGB(220, 30, 30);
const Color kBeak = Color::FromRGB(250, 200, 40);
const Color kSteel = Color::FromRGB(160, 168, 180);

// Hazards live from their creation; this covers the warning, the sweep and a little more.
constexpr float kSweepLifetime = SlashEvent::kWarningSeconds + SlashEvent::kSweepSeconds + 0.5f;
// A row of n bombs has n - 1 gaps between them; the extra second keeps the spawner alive past the
// last one. With 5 bombs 0.5 apart that would be 4 * 0.5 + 1 = 3 seconds.
constexpr float kRainLifetime = (MuaBoom::kBombs - 1) * MuaBoom::kBombGap + 1;

// Used for emissive colour only. The factor may exceed 1, as with the bomb's spark at 1.2, and
// alpha is not carried over.
Color Glow(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k);
}

Color Faded(const Color& c, float alpha) { return Color(c.r, c.g, c.b, alpha); }

// Position and angles are local to the parent, so a node placed under a scaled model is scaled
// along with it.
GameObject* Node(const char* name, Transform* parent, const Vec3& at = Vec3(0), const Vec3& euler = Vec3(0)) {
    GameObject* go = E().CreateGameObject(name, parent);
    go->transform.SetLocalPosition(at);
    go->transform.SetLocalRotation(engine::math::Euler(euler));
    return go;
}

// Parts are purely visual: they get a renderer but no collider, so resizing one never changes what
// a hazard hits. The emissive colour is derived from the base colour, which means a translucent
// part still glows by its full RGB values times glow.
engine::MeshRenderer* Part(Transform* parent, const char* name, const MeshShape& shape, const Color& colour,
                           const Vec3& at, const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1),
                           float glow = 0.15f) {
    GameObject* go = Node(name, parent, at, euler);
    go->transform.SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = colour;
    r->material.emissive = Glow(colour, glow);
    return r;
}

// The body takes its motion from code instead of from forces. Colliders on child objects without a
// body of their own belong to it, which is how the wall blades, shurikens and ring chickens get by
// without one each.
engine::Rigidbody* KinematicBody(GameObject* go) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    return rb;
}

// Effects start with playOnEnable off. A caller that wants the effect to run as soon as its object
// is enabled sets the flag on the returned pointer; otherwise something else has to start it.
engine::ParticleEffect* Effect(GameObject* go, Kind kind, const Color& colour, int count, float size,
                               float speed, float lifetime) {
    auto* fx = go->AddComponent<engine::ParticleEffect>();
    fx->kind = kind;
    fx->color = colour;
    fx->count = count;
    fx->size = size;
    fx->speed = speed;
    fx->lifetime = lifetime;
    fx->playOnEnable = false;
    return fx;
}

// ---- warnings -------------------------------------------------------------------------------

// The strip a sweep will cross, from the hazard's origin along its forward axis, with chevrons
// pointing the way it comes and a fill that runs to the far end as the warning runs out.
GameObject* WarningStrip(Transform* hazard, float width) {
    const float length = SlashEvent::kSweepLength;
    // The hazard's root is expected to float kHeight above the floor, so the line drops by that
    // much and rises 0.03 again to lie just above the ground instead of flickering inside it.
    GameObject* line = Node("fxLine", hazard, Vec3(0, -SlashEvent::kHeight + 0.03f, 0));
    Part(&line->transform, "Strip", MeshShape::Box(Vec3(width, 0.02f, length)), Faded(kWarningRed, 0.22f),
         Vec3(0, 0, length / 2), Vec3(0), Vec3(1), 0.6f);
    for (float side : {-1.0f, 1.0f})
        Part(&line->transform, "Edge", MeshShape::Box(Vec3(0.18f, 0.03f, length)),
             Faded(kWarningBright, 0.95f), Vec3(side * width / 2, 0.01f, length / 2), Vec3(0), Vec3(1), 0.8f);
    // Dividing by 7 places six chevrons with equal gaps, including those at both ends: a strip 70
    // long would have them at 10, 20, up to 60.
    for (int i = 1; i <= 6; ++i) {
        const float z = static_cast<float>(i) * length / 7;
        // The arm grows with the strip but is capped at 1.6. A strip 5 wide would give 1.75 and so
        // gets 1.6, while one 4 wide gets 1.4.
        const float arm = std::min(width * 0.35f, 1.6f);
        for (float side : {-1.0f, 1.0f})
            Part(&line->transform, "Chevron", MeshShape::Box(Vec3(arm, 0.03f, 0.22f)),
                 Faded(kWarningBright, 0.9f), Vec3(side * arm * 0.35f, 0.015f, z), Vec3(0, side * 40, 0),
                 Vec3(1), 0.8f);
    }
    // The pivot sits at the strip's near end and its mesh is shifted forward by half the length.
    // Stretching the pivot along z therefore grows the fill from the hazard outward instead of
    // from its middle in both directions, which is why fillAxes names z alone.
    GameObject* fillPivot = Node("Fill", &line->transform, Vec3(0, 0.02f, 0));
    Part(&fillPivot->transform, "FillStrip",
         MeshShape::Box(Vec3(std::min(width * 0.3f, 1.2f), 0.02f, length)), Faded(kWarningRed, 0.55f),
         Vec3(0, 0, length / 2), Vec3(0), Vec3(1), 0.9f);
    auto* marker = line->AddComponent<WarningMarker>();
    marker->seconds = SlashEvent::kWarningSeconds;
    marker->fill = &fillPivot->transform;
    marker->fillAxes = Vec3(0, 0, 1);
    // The line starts hidden and nothing here shows it; SlashEvent receives it as fxLine.
    line->SetActive(false);
    return line;
}

GameObject* BuildLandingMarker(Transform* parent) {
    // Equal to the radius of the blast collider in BuildChickenBoom, so the circle on the floor
    // shows the area the explosion reaches. Change the two together.
    constexpr float kRadius = 2;
    GameObject* root = E().CreateGameObject("skillTron", parent);
    Effect(root, Kind::Ring, kWarningBright, 30, 0.35f, 3, 0.5f);
    Part(&root->transform, "Disc", MeshShape::Cylinder(kRadius, 0.02f, 20), Faded(kWarningRed, 0.35f),
         Vec3(0, -0.06f, 0), Vec3(0), Vec3(1), 0.5f);
    Part(&root->transform, "Edge", MeshShape::Torus(kRadius, 0.1f, 24, 4), Faded(kWarningBright, 0.95f),
         Vec3(0, -0.05f, 0), Vec3(0), Vec3(1), 0.8f);
    // Disc, edge and fill lie at -0.06, -0.05 and -0.04, each a little higher than the last, so
    // the growing fill is drawn over the disc rather than fighting with it for the same plane.
    GameObject* fill = Node("Fill", &root->transform, Vec3(0, -0.04f, 0));
    Part(&fill->transform, "FillDisc", MeshShape::Cylinder(kRadius, 0.02f, 20), Faded(kWarningRed, 0.6f),
         Vec3(0), Vec3(0), Vec3(1), 0.9f);
    auto* marker = root->AddComponent<WarningMarker>();
    // The countdown equals the bomb's fall time, so a marker created as the bomb starts to fall is
    // full when it lands.
    marker->seconds = ChickenBoom::kFallSeconds;
    marker->fill = &fill->transform;
    return root;
}

// ---- sweeping hazards -----------------------------------------------------------------------

// The hazard root, its warning strip and its bullet, which `arm` fills in.
GameObject* SweepHazard(const char* name, Transform* parent, float width,
                        const std::function<void(GameObject*)>& arm) {
    // Shared frame of the three sweeps. The bullet gets its kinematic body first, then arm adds
    // colliders, damage and looks to it, and only then is it handed to SlashEvent. Arm is called
    // right here and not kept, so a lambda passed as a temporary is fine.
    GameObject* root = E().CreateGameObject(name, parent);
    auto* slash = root->AddComponent<SlashEvent>();
    slash->fxLine = WarningStrip(&root->transform, width);
    GameObject* bullet = Node("Bullet", &root->transform, Vec3(0, 0.9f, 0));
    KinematicBody(bullet);
    arm(bullet);
    slash->bullet = &bullet->transform;
    // The countdown starts at creation, not when the sweep begins, which is why kSweepLifetime
    // includes the warning. Lengthening either phase in SlashEvent extends it automatically.
    E().Destroy(root, kSweepLifetime);
    return root;
}

void Blade(GameObject* bullet, float width, const Color& colour) {
    // A crescent bowed toward the way it flies.
    constexpr int kPieces = 5;
    // The cast keeps the division from being done in integers. With width 5 the pieces sit at x =
    // -2.5, -1.25, 0, 1.25 and 2.5 and z = 0, 0.375, 0.5, 0.375 and 0; their heights run from 0.6
    // at the tips to 1.1 in the middle, and they turn by up to 35 degrees to follow the curve.
    for (int i = 0; i < kPieces; ++i) {
        const float u = static_cast<float>(i) / (kPieces - 1) * 2 - 1;  // -1 .. 1
        const float x = u * width / 2;
        const float z = 0.5f * (1 - u * u);
        Part(&bullet->transform, "Blade",
             MeshShape::Box(Vec3(width / kPieces + 0.15f, 1.1f - 0.5f * u * u, 0.18f)), colour, Vec3(x, 0, z),
             Vec3(0, -u * 35, 0), Vec3(1), 0.8f);
    }
    Effect(bullet, Kind::Trail, colour, 40, 0.5f, 1, 0.5f);
}

GameObject* BuildSlashEz(Transform* parent) {
    constexpr float kWidth = 5;
    return SweepHazard("SlashEz", parent, kWidth, [](GameObject* bullet) {
        // One box spans the nominal width of the whole crescent, so the slash strikes as a single
        // trigger however many pieces it is drawn with.
        auto* box = bullet->AddComponent<engine::BoxCollider>();
        box->SetSize(Vec3(kWidth, 1.6f, 0.8f));
        box->SetTrigger(true);
        bullet->AddComponent<EnemySkillDamage>()->Damage = HazardDamages().slash;
        Blade(bullet, kWidth, Color::FromRGB(150, 230, 255));
        // Blade adds the trail with playOnEnable off, so this lookup must come after that call or
        // there is no effect to find.
        bullet->GetComponent<engine::ParticleEffect>()->playOnEnable = true;
    });
}

// The static keeps the template at one address for the whole run, which matters because
// GroupEnemyEvent stores a pointer to it. Each blade has its own trigger and damage, so every
// piece of the wall hits separately.
const engine::Template& WallBladeTemplate() {
    static const engine::Template t{"WallBlade", [](Transform* parent) {
                                        GameObject* go = E().CreateGameObject("WallBlade", parent);
                                        auto* box = go->AddComponent<engine::BoxCollider>();
                                        box->SetSize(Vec3(0.9f, 1.4f, 0.6f));
                                        box->SetTrigger(true);
                                        go->AddComponent<EnemySkillDamage>()->Damage =
                                            HazardDamages().slashWallBlade;
                                        const Color pink = Color::FromRGB(255, 120, 170);
                                        Part(&go->transform, "Edge", MeshShape::Box(Vec3(0.85f, 1.3f, 0.12f)),
                                             pink, Vec3(0), Vec3(0, 0, 12), Vec3(1), 0.8f);
                                        Part(&go->transform, "Petal", MeshShape::Sphere(0.14f, 5), kWhite,
                                             Vec3(0, 0.75f, 0), Vec3(0), Vec3(1, 0.5f, 1), 0.5f);
                                        return go;
                                    }};
    return t;
}

GameObject* BuildSlash2(Transform* parent) {
    constexpr int kBlades = 6;
    return SweepHazard("Slash2", parent, kBlades, [](GameObject* bullet) {
        // Shifts the row's start to (6 - 1) * 0.5 = 2.5 left of the bullet, which centres six
        // blades laid one unit apart, from -2.5 to 2.5. The warning strip takes the same count as
        // its width, one unit per blade.
        GameObject* wall = Node("Wall", &bullet->transform, Vec3(-(kBlades - 1) * 0.5f, 0, 0));
        auto* group = wall->AddComponent<GroupEnemyEvent>();
        group->ob = &WallBladeTemplate();
        group->length = kBlades;
        Effect(bullet, Kind::Trail, Color::FromRGB(255, 150, 190), 40, 0.5f, 1, 0.5f)->playOnEnable = true;
    });
}

// Four of these hang under a ring node. None has a Rigidbody; their triggers belong to the
// bullet's body further up.
GameObject* Shuriken(Transform* parent) {
    GameObject* go = E().CreateGameObject("Shuriken", parent);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vec3(1.2f, 0.5f, 1.2f));
    box->SetTrigger(true);
    go->AddComponent<EnemySkillDamage>()->Damage = HazardDamages().shuriken;
    // Each bar is centred on the hub and sticks out on both sides, so the four yaws 0, 45, 90 and
    // 135 of the two loops make a star of eight points.
    for (float yaw : {0.0f, 45.0f})
        Part(&go->transform, "Star", MeshShape::Box(Vec3(1.3f, 0.06f, 0.3f)), kSteel, Vec3(0),
             Vec3(0, yaw, 0), Vec3(1), 0.4f);
    for (float yaw : {90.0f, 135.0f})
        Part(&go->transform, "Star", MeshShape::Box(Vec3(1.3f, 0.06f, 0.3f)), kSteel, Vec3(0),
             Vec3(0, yaw, 0), Vec3(1), 0.4f);
    Part(&go->transform, "Hub", MeshShape::Cylinder(0.16f, 0.1f, 8), kRed, Vec3(0), Vec3(0), Vec3(1), 0.5f);
    go->SetActive(false);  // the ring switches them on
    return go;
}

GameObject* BuildShurikenSweep(Transform* parent) {
    // The ring's full diameter at its widest, so the warning strip covers the ground the shurikens
    // can reach on either side.
    constexpr float kWidth = 2 * GaQuay::kMaxRadius;
    return SweepHazard("ShurikenSweep", parent, kWidth, [](GameObject* bullet) {
        GameObject* ring = Node("GaQuay", &bullet->transform, Vec3(0, -0.6f, 0));
        // The shurikens are parented before GaQuay is added, so the component finds its children
        // already in place from its first moment. Keep this order.
        for (int i = 0; i < 4; ++i) Shuriken(&ring->transform);
        ring->AddComponent<GaQuay>();
    });
}

// ---- bombs ----------------------------------------------------------------------------------

void BombBody(Transform* model, float radius) {
    // Offsets and nearly all sizes are multiples of radius, so one design serves the 0.55, 0.5 and
    // 0.25 bombs; only the fuse's thickness is fixed. With radius 0.25 the cap sits at 0.25 and
    // the spark at 0.4 above the centre. Any scale on the model node comes on top.
    Part(model, "Shell", MeshShape::Sphere(radius, 10), kBombBlack, Vec3(0), Vec3(0), Vec3(1), 0.05f);
    Part(model, "Band", MeshShape::Cylinder(radius * 1.02f, radius * 0.25f, 10), Color::FromRGB(90, 90, 100),
         Vec3(0));
    Part(model, "Cap", MeshShape::Cylinder(radius * 0.3f, radius * 0.25f, 8), Color::FromRGB(120, 110, 90),
         Vec3(0, radius, 0));
    Part(model, "Fuse", MeshShape::Cylinder(0.05f, radius * 0.5f, 5), Color::FromRGB(200, 170, 120),
         Vec3(0, radius * 1.3f, 0), Vec3(0, 0, 20));
    Part(model, "Spark", MeshShape::Sphere(radius * 0.2f, 6), kSpark, Vec3(radius * 0.1f, radius * 1.6f, 0),
         Vec3(0), Vec3(1), 1.2f);
}

GameObject* BuildChickenBoom(Transform* parent) {
    GameObject* root = E().CreateGameObject("ChickenBoom", parent);
    KinematicBody(root);
    // The trigger sits on the root, outside the scaled model, so its 0.7 stays 0.7 while the
    // visible shell grows to 0.55 * 1.7 = 0.935. Scaling the model changes the looks alone.
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.7f);
    trigger->SetTrigger(true);
    auto* bomb = root->AddComponent<ChickenBoom>();
    bomb->Damage = HazardDamages().chickenBombHit;

    // A round bomb dressed as a chicken: comb, beak, eyes and stubby wings.
    GameObject* model = Node("Model", &root->transform);
    model->transform.SetLocalScale(Vec3(1.7f));
    BombBody(&model->transform, 0.55f);
    for (int i = 0; i < 3; ++i)
        Part(&model->transform, "Comb", MeshShape::Sphere(0.11f, 6), kRed,
             Vec3(0, 0.6f, 0.14f - 0.14f * static_cast<float>(i)), Vec3(0), Vec3(1), 0.3f);
    Part(&model->transform, "Beak", MeshShape::Cone(0.12f, 0.3f, 5), kBeak, Vec3(0, 0.05f, 0.62f),
         Vec3(90, 0, 0), Vec3(1), 0.3f);
    for (float side : {-1.0f, 1.0f}) {
        Part(&model->transform, "Eye", MeshShape::Sphere(0.1f, 6), kWhite, Vec3(side * 0.2f, 0.22f, 0.47f),
             Vec3(0), Vec3(1), 0.4f);
        Part(&model->transform, "Pupil", MeshShape::Sphere(0.05f, 5), Color::FromRGB(10, 10, 10),
             Vec3(side * 0.21f, 0.23f, 0.56f));
        Part(&model->transform, "Wing", MeshShape::Sphere(0.25f, 8), kWhite, Vec3(side * 0.58f, 0, -0.05f),
             Vec3(0, 0, side * 30), Vec3(0.35f, 0.8f, 1.1f), 0.3f);
    }

    // The impact hangs on the root beside the model, so the model's 1.7 scale does not enlarge the
    // blast either.
    GameObject* impact = Node("fxImpact", &root->transform);
    bomb->fxImpact = Effect(impact, Kind::Burst, kSpark, 60, 0.7f, 9, 0.6f);
    GameObject* feathers = Node("Feathers", &impact->transform);
    // The feathers start by themselves once the impact object is switched on. The burst on the
    // impact itself has playOnEnable off and is reached through the bomb's fxImpact.
    Effect(feathers, Kind::Sparks, kWhite, 24, 0.25f, 6, 0.8f)->playOnEnable = true;
    // The blast is a body of its own, so its touches are not the falling bomb's.
    KinematicBody(impact);
    auto* blast = impact->AddComponent<engine::SphereCollider>();
    blast->SetRadius(2);
    blast->SetTrigger(true);
    // The blast has its own damage value, separate from the direct hit set on the bomb above.
    impact->AddComponent<ExploceEffect>()->damage = HazardDamages().chickenBombBlast;
    // Switched off last, after its collider and effects are set up; until it is enabled the blast
    // touches nothing and the feathers stay still.
    impact->SetActive(false);
    return root;
}

GameObject* BuildRainBomb(Transform* parent) {
    GameObject* root = E().CreateGameObject("RainBomb", parent);
    KinematicBody(root);
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    // Also unscaled: the shell shows at 0.5 * 1.8 = 0.9, so here the trigger reaches slightly
    // beyond what is seen.
    trigger->SetRadius(1.0f);
    trigger->SetTrigger(true);
    root->AddComponent<EnemySkillDamage>();
    // The fuse lasts as long as the fall defined by MuaBoom, so the timing is changed there and
    // not in this builder.
    root->AddComponent<BombFuse>()->fuse = MuaBoom::kFallSeconds;
    GameObject* model = Node("Model", &root->transform);
    model->transform.SetLocalScale(Vec3(1.8f));
    BombBody(&model->transform, 0.5f);
    Effect(root, Kind::Trail, Color(0.6f, 0.6f, 0.6f, 0.6f), 20, 0.4f, 1, 0.5f)->playOnEnable = true;
    return root;
}

GameObject* BuildMuaBoom(Transform* parent) {
    GameObject* root = E().CreateGameObject("MuaBoom", parent);
    // The root is only a spawner without a shape or collider; what hits is the rain bomb, which
    // MuaBoom knows by its template's address.
    root->AddComponent<MuaBoom>()->bom = &RainBombTemplate();
    E().Destroy(root, kRainLifetime);
    return root;
}

// One chicken of the ring. It has a trigger but no Rigidbody and relies on the body that
// BuildGaXoay puts on the root.
GameObject* BoomChicken(Transform* parent) {
    GameObject* go = E().CreateGameObject("BoomEnemy", parent);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.55f);
    trigger->SetTrigger(true);
    go->AddComponent<BoomEnemy>()->Damage = HazardDamages().boomChicken;
    Part(&go->transform, "Body", MeshShape::Sphere(0.4f, 8), kWhite, Vec3(0, 0.45f, 0), Vec3(0),
         Vec3(0.9f, 0.85f, 1.15f), 0.2f);
    Part(&go->transform, "Head", MeshShape::Sphere(0.2f, 7), kWhite, Vec3(0, 0.85f, 0.3f), Vec3(0), Vec3(1),
         0.2f);
    Part(&go->transform, "Comb", MeshShape::Sphere(0.09f, 5), kRed, Vec3(0, 1.05f, 0.3f), Vec3(0), Vec3(1),
         0.3f);
    Part(&go->transform, "Beak", MeshShape::Cone(0.07f, 0.18f, 5), kBeak, Vec3(0, 0.83f, 0.52f),
         Vec3(90, 0, 0));
    // The pack sits behind the body at negative z, opposite the head and beak. It is decoration;
    // the single sphere trigger on the chicken does the touching.
    GameObject* pack = Node("Bomb", &go->transform, Vec3(0, 0.85f, -0.25f));
    BombBody(&pack->transform, 0.25f);
    go->SetActive(false);  // the ring switches them on
    return go;
}

GameObject* BuildGaXoay(Transform* parent) {
    GameObject* root = E().CreateGameObject("GaXoay", parent);
    KinematicBody(root);
    // As with the shurikens, the children exist before the component that drives them is added.
    // Unlike the sweeps and the bomb rain, no timed Destroy is set here, so the ring stays until
    // other code removes it.
    for (int i = 0; i < 4; ++i) BoomChicken(&root->transform);
    root->AddComponent<GaXoayEvent>();
    return root;
}

// Templates are handed out by address, so each lives in a static of its own.
template <GameObject* (*Build)(Transform*)>
const engine::Template& Once(const char* name) {
    // The builder is a template argument, so each one gets its own function and its own static.
    // The name is used only on the first call: asking for the same builder under another name
    // returns the first template unchanged.
    static const engine::Template t{name, Build};
    return t;
}

}  // namespace

// One constant table, filled from the struct's default values, is shared by all builders. They
// copy a number into a component while building, so an object keeps what it was given at creation.
const HazardDamage& HazardDamages() {
    static const HazardDamage damage;
    return damage;
}

// Calling this builds no game object; it just returns the shared template, and the builder runs
// when that template is instantiated. The same holds for the functions below.
const engine::Template& SlashEzTemplate() {
    return Once<BuildSlashEz>("SlashEz");
}
const engine::Template& Slash2Template() {
    return Once<BuildSlash2>("Slash2");
}
const engine::Template& ShurikenSweepTemplate() {
    return Once<BuildShurikenSweep>("ShurikenSweep");
}
const engine::Template& ChickenBoomTemplate() {
    return Once<BuildChickenBoom>("ChickenBoom");
}
const engine::Template& MuaBoomTemplate() {
    return Once<BuildMuaBoom>("MuaBoom");
}
const engine::Template& RainBombTemplate() {
    return Once<BuildRainBomb>("RainBomb");
}
const engine::Template& GaXoayTemplate() {
    return Once<BuildGaXoay>("GaXoay");
}
// The string matches the name the builder gives its root object, as with the other templates here;
// rename both together.
const engine::Template& LandingMarkerTemplate() {
    return Once<BuildLandingMarker>("skillTron");
}

// Only addresses of statics are stored, so they remain valid for the rest of the run and calling
// this again changes nothing. The rain bomb needs no slot, because it is reached through MuaBoom;
// the chicken ring and the landing marker are not assigned here either.
void SetEventTemplates(SpawnEventWave& events) {
    events.ChickenBoomOb = &ChickenBoomTemplate();
    events.SlashEzOb = &SlashEzTemplate();
    events.MuaBoomOb = &MuaBoomTemplate();
    events.SlashOb2 = &Slash2Template();
    events.Shuriken = &ShurikenSweepTemplate();
}

}  // namespace game::content
