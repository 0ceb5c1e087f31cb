/*
 * Describes the arena's pickups as templates and builds their looks from simple meshes. Most go
 * through Root, which makes the trigger, the pickup component and an empty "Model" child, and then
 * hang coloured parts on that child. The two physics coins are put together separately, because
 * they need a body and a solid collider in place of the trigger. Templates are created on first
 * use and live until the program ends, so pool records and the wave controller can hold plain
 * pointers to them. SetupItemLayer must also run for the physics world, or the pickups' layer
 * meets others like any ordinary layer.
 */
#include "game/content/PickupTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/CharacterTemplate.h"
#include "game/player/Coin.h"
#include "game/player/GemXp.h"
#include "game/player/Magnet.h"
#include "game/player/Meat.h"
#include "game/player/NuclearBomb.h"
#include "game/player/Treasure.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using engine::Vec3;

engine::Engine& E() { return *engine::Engine::Current(); }

const Color kGold = Color::FromRGB(250, 200, 60);
const Color kDeepGold = Color::FromRGB(255, 165, 35);

// Scales the three colour channels only; alpha is not carried over from the source colour.
Color Glow(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k); }

// Adds one mesh piece. Position, rotation (in degrees) and scale are local to the parent, so
// moving or spinning the model carries its pieces along. The emissive colour is the piece's own
// colour times glow, a quarter of it by default.
void Part(Transform* parent, const char* name, const MeshShape& shape, const Color& colour, const Vec3& at,
          const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1), float glow = 0.25f) {
    GameObject* go = E().CreateGameObject(name, parent);
    go->transform.SetLocalPosition(at);
    go->transform.SetLocalRotation(engine::math::Euler(euler));
    go->transform.SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = colour;
    r->material.emissive = Glow(colour, glow);
}

// The root: the pickup component of its kind and the trigger the pickup sphere touches.
template <class T>
T* Root(const char* name, Transform* parent, ItemType type, float radius, GameObject** model) {
    // T must be a component with an itemType field. The component and trigger sit on the root and
    // the look goes under Model, so the look can be animated without moving the trigger.
    GameObject* go = E().CreateGameObject(name, parent);
    // This layer is what SetupItemLayer's rule works on; without it the trigger would pair with
    // far more than the pickup sphere.
    go->SetLayer(kItemLayer);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(radius);
    auto* item = go->AddComponent<T>();
    item->itemType = type;
    *model = E().CreateGameObject("Model", &go->transform);
    return item;
}

void CoinLook(Transform* model, float radius, const Color& colour) {
    // Standing on its rim, so the spin flashes its face at the camera.
    Part(model, "Face", MeshShape::Cylinder(radius, radius * 0.28f, 12), colour, Vec3(0), Vec3(90, 0, 0));
    // Slightly deeper than the face is thick (0.34 against 0.28 of the radius), so it stands out
    // on both sides. At radius 0.22 that is 0.075 against 0.062, or under 0.007 per side; made any
    // thinner than the face, it would vanish inside.
    Part(model, "Mark", MeshShape::Box(Vec3(radius * 0.35f, radius * 0.9f, radius * 0.34f)), Color::FromRGB(255, 235, 150),
         Vec3(0), Vec3(0), Vec3(1), 0.4f);
}

// The gem carries ItemType::Coin just as the coins do, so itemType alone cannot tell them apart;
// the GemXp component and its xp can.
GameObject* BuildGem(Transform* parent) {
    GameObject* model = nullptr;
    auto* gem = Root<GemXp>("GemXp", parent, ItemType::Coin, 0.35f, &model);
    gem->xp = kGemXp;
    const Color cyan = Color::FromRGB(60, 200, 255);
    Part(&model->transform, "Crystal", MeshShape::Sphere(0.18f, 4), cyan, Vec3(0), Vec3(0), Vec3(1, 1.5f, 1), 0.35f);
    return gem->gameObject;
}

// The trigger radius is 0.4 for both coins, whatever their visible radius (0.22 or 0.32), so a
// small coin is as easy to collect as a big one.
GameObject* BuildCoin(Transform* parent, const char* name, int value, float radius, const Color& colour) {
    GameObject* model = nullptr;
    auto* coin = Root<Coin>(name, parent, ItemType::Coin, 0.4f, &model);
    coin->value = value;
    CoinLook(&model->transform, radius, colour);
    return coin->gameObject;
}

// Does not use Root: the collider starts solid, matches the visible radius and stays off
// kItemLayer. On that layer the coin would ignore every layer but kPickupLayer and could not come
// to rest on ground that lies on another.
GameObject* BuildPhysicCoin(Transform* parent, const char* name, int value, float radius, const Color& colour) {
    GameObject* go = E().CreateGameObject(name, parent);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.2f);
    // It drops and rests; the spin is the item's own, not a roll.
    rb->SetConstraints(engine::kFreezeRotation);
    auto* solid = go->AddComponent<engine::SphereCollider>();
    solid->SetRadius(radius);
    auto* coin = go->AddComponent<Coin>();
    coin->itemType = ItemType::Coin;
    coin->value = value;
    // The coin gets its own collider and body, so it can change them later without looking them
    // up.
    coin->col = solid;
    coin->rb = rb;
    GameObject* model = E().CreateGameObject("Model", &go->transform);
    CoinLook(&model->transform, radius, colour);
    return go;
}

GameObject* BuildMeat(Transform* parent) {
    GameObject* model = nullptr;
    auto* meat = Root<Meat>("Meat", parent, ItemType::Meat, 0.45f, &model);
    // A fraction of maximum health, not a number of points.
    meat->recover = 0.3f;
    const Color roast = Color::FromRGB(170, 80, 45);
    const Color bone = Color::FromRGB(245, 240, 225);
    Transform* m = &model->transform;
    // Flesh and bone share the 65 degree tilt, so they read as one drumstick. The bone's far end
    // comes out near (-0.41, 0.19), and the two knobs sit around that point; a change of tilt
    // means moving them too.
    Part(m, "Flesh", MeshShape::Capsule(0.2f, 0.5f, 8), roast, Vec3(0.05f, 0, 0), Vec3(0, 0, 65));
    Part(m, "Bone", MeshShape::Cylinder(0.05f, 0.3f, 6), bone, Vec3(-0.27f, 0.13f, 0), Vec3(0, 0, 65));
    Part(m, "Knob", MeshShape::Sphere(0.07f, 6), bone, Vec3(-0.4f, 0.16f, 0.04f));
    Part(m, "Knob", MeshShape::Sphere(0.07f, 6), bone, Vec3(-0.38f, 0.22f, -0.04f));
    return meat->gameObject;
}

GameObject* BuildMagnet(Transform* parent) {
    GameObject* model = nullptr;
    auto* magnet = Root<Magnet>("Magnet", parent, ItemType::Magnet, 0.45f, &model);
    const Color red = Color::FromRGB(220, 45, 45);
    const Color steel = Color::FromRGB(210, 215, 225);
    Transform* m = &model->transform;
    Part(m, "Arc", MeshShape::Torus(0.22f, 0.08f, 14, 6), red, Vec3(0, 0.08f, 0), Vec3(90, 0, 0));
    // One leg and tip per side, at the ring's radius of 0.22. The leg ends at -0.23 and the tip
    // starts at -0.22, so they overlap by 0.01 and no gap shows.
    for (float side : {-1.0f, 1.0f}) {
        Part(m, "Leg", MeshShape::Box(Vec3(0.15f, 0.22f, 0.15f)), red, Vec3(side * 0.22f, -0.12f, 0));
        Part(m, "Tip", MeshShape::Box(Vec3(0.16f, 0.1f, 0.16f)), steel, Vec3(side * 0.22f, -0.27f, 0));
    }
    return magnet->gameObject;
}

GameObject* BuildBomb(Transform* parent) {
    GameObject* model = nullptr;
    auto* bomb = Root<NuclearBomb>("nuclearBomb", parent, ItemType::Nuclearbomb, 0.45f, &model);
    Transform* m = &model->transform;
    Part(m, "Shell", MeshShape::Sphere(0.3f, 8), Color::FromRGB(45, 45, 55), Vec3(0), Vec3(0), Vec3(1), 0.1f);
    Part(m, "Cap", MeshShape::Cylinder(0.1f, 0.1f, 8), Color::FromRGB(120, 120, 130), Vec3(0, 0.3f, 0));
    Part(m, "Fuse", MeshShape::Cylinder(0.025f, 0.16f, 5), Color::FromRGB(150, 110, 60), Vec3(0.03f, 0.41f, 0), Vec3(0, 0, -20));
    Part(m, "Spark", MeshShape::Sphere(0.06f, 5), Color::FromRGB(255, 210, 60), Vec3(0.06f, 0.5f, 0), Vec3(0), Vec3(1), 0.9f);
    // The plate is 0.04 thick and centred at 0.29, so its outer face is at 0.31, just beyond the
    // shell's radius of 0.3. Moved further in, it would sink out of sight.
    Part(m, "Sign", MeshShape::Box(Vec3(0.04f, 0.18f, 0.18f)), Color::FromRGB(250, 210, 40), Vec3(0.29f, 0, 0), Vec3(0), Vec3(1), 0.4f);
    return bomb->gameObject;
}

GameObject* BuildTreasure(Transform* parent) {
    GameObject* model = nullptr;
    auto* chest = Root<Treasure>("Treasure", parent, ItemType::Treasure, 0.6f, &model);
    const Color wood = Color::FromRGB(150, 95, 45);
    const Color darkWood = Color::FromRGB(115, 70, 35);
    Transform* m = &model->transform;
    // The chest stands on the root's origin instead of being centred on it: 0.45 high around 0.22,
    // its bottom is at about 0.
    Part(m, "Body", MeshShape::Box(Vec3(0.8f, 0.45f, 0.55f)), wood, Vec3(0, 0.22f, 0), Vec3(0), Vec3(1), 0.1f);
    Part(m, "Lid", MeshShape::Box(Vec3(0.84f, 0.2f, 0.59f)), darkWood, Vec3(0, 0.55f, 0), Vec3(0), Vec3(1), 0.1f);
    // Each band wraps body and lid together. It runs from about 0 to 0.665 while the lid ends at
    // 0.65, and it is 0.61 deep against the lid's 0.59, so it shows on the top, front and back.
    for (float x : {-0.3f, 0.3f}) Part(m, "Band", MeshShape::Box(Vec3(0.07f, 0.67f, 0.61f)), kGold, Vec3(x, 0.33f, 0));
    Part(m, "Lock", MeshShape::Box(Vec3(0.14f, 0.16f, 0.06f)), kDeepGold, Vec3(0, 0.42f, 0.3f), Vec3(0), Vec3(1), 0.5f);
    return chest->gameObject;
}

}  // namespace

void SetupItemLayer(engine::Engine& e) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    // Covers the 32 layers one by one, kItemLayer among them, so pickups lying close together form
    // no pairs with each other either. The pair with kPickupLayer is left as it was, not switched
    // on here.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kPickupLayer) world.IgnoreLayerCollision(kItemLayer, layer);
}

// Returns a reference to a function static, so its address stays valid and the same on every call;
// callers store that address.
const engine::Template& GemXpTemplate() {
    static const engine::Template t{"GemXp", [](Transform* parent) { return BuildGem(parent); }};
    return t;
}

const engine::Template& Coin10Template() {
    static const engine::Template t{"Coin10", [](Transform* parent) {
                                        return BuildCoin(parent, "Coin10", kCoinValue, 0.22f, kGold);
                                    }};
    return t;
}

// Same build as Coin10, told apart by value, size and a deeper gold.
const engine::Template& Coin100Template() {
    static const engine::Template t{"Coin100", [](Transform* parent) {
                                        return BuildCoin(parent, "Coin100", kBigCoinValue, 0.32f, kDeepGold);
                                    }};
    return t;
}

const engine::Template& MeatTemplate() {
    static const engine::Template t{"Meat", [](Transform* parent) { return BuildMeat(parent); }};
    return t;
}

const engine::Template& MagnetTemplate() {
    static const engine::Template t{"Magnet", [](Transform* parent) { return BuildMagnet(parent); }};
    return t;
}

const engine::Template& NuclearBombTemplate() {
    static const engine::Template t{"nuclearBomb", [](Transform* parent) { return BuildBomb(parent); }};
    return t;
}

const engine::Template& TreasureTemplate() {
    static const engine::Template t{"Treasure", [](Transform* parent) { return BuildTreasure(parent); }};
    return t;
}

// Same value and look as Coin10, but with a body that falls. It has no pool record below; the play
// scene hands this template to the wave controller directly.
const engine::Template& CoinPhysicTemplate() {
    static const engine::Template t{"CoinPhysic", [](Transform* parent) {
                                        return BuildPhysicCoin(parent, "CoinPhysic", kCoinValue, 0.22f, kGold);
                                    }};
    return t;
}

const engine::Template& Coin100PhysicTemplate() {
    static const engine::Template t{"Coin100Physic", [](Transform* parent) {
                                        return BuildPhysicCoin(parent, "Coin100Physic", kBigCoinValue, 0.32f, kDeepGold);
                                    }};
    return t;
}

// The records point at the shared templates rather than owning them, so the list can be copied
// freely. The name is repeated in the record and in the template; keep both in step when renaming.
std::vector<ObjectPool::Pool> PickupPoolRecords() {
    return {
        {"Coin10", &Coin10Template(), 40},    {"Coin100", &Coin100Template(), 10},
        {"Magnet", &MagnetTemplate(), 3},     {"nuclearBomb", &NuclearBombTemplate(), 3},
        {"Meat", &MeatTemplate(), 5},         {"Treasure", &TreasureTemplate(), 3},
    };
}

}  // namespace game::content
