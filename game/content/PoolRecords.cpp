#include "game/content/PoolRecords.h"

#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/WorldText.h"
#include "game/content/EnemyTemplates.h"
#include "game/enemies/DamageText.h"
#include "game/player/Item.h"

namespace game::content {

namespace {

using engine::Color;
using engine::MeshShape;

// Templates are handed out by address, so they live where they never move.
std::deque<engine::Template>& Store() {
    static std::deque<engine::Template> store;
    return store;
}

const engine::Template* Keep(engine::Template t) {
    Store().push_back(std::move(t));
    return &Store().back();
}

struct PickupLook {
    const char* tag;
    ItemType type;
    MeshShape mesh;
    Color colour;
    int size;
};

// A pickup lying on the ground: its kind, a trigger the pickup sphere finds, and its look.
const engine::Template* Pickup(const PickupLook& look) {
    return Keep({look.tag, [look](engine::Transform* parent) {
                     engine::Engine& e = *engine::Engine::Current();
                     engine::GameObject* go = e.CreateGameObject(look.tag, parent);
                     go->AddComponent<Item>()->itemType = look.type;
                     auto* trigger = go->AddComponent<engine::SphereCollider>();
                     trigger->SetTrigger(true);
                     trigger->SetRadius(0.4f);
                     engine::GameObject* model = e.CreateGameObject("Model", &go->transform);
                     model->transform.SetLocalPosition({0, 0.4f, 0});
                     auto* r = model->AddComponent<engine::MeshRenderer>();
                     r->mesh = look.mesh;
                     r->material.color = look.colour;
                     r->material.emissive = Color(look.colour.r * 0.25f, look.colour.g * 0.25f, look.colour.b * 0.25f);
                     return go;
                 }});
}

const PickupLook kPickups[] = {
    {"Coin10", ItemType::Coin, MeshShape::Cylinder(0.22f, 0.06f, 10), Color::FromRGB(250, 200, 60), 40},
    {"Coin100", ItemType::Coin, MeshShape::Cylinder(0.32f, 0.08f, 10), Color::FromRGB(255, 170, 40), 10},
    {"Magnet", ItemType::Magnet, MeshShape::Torus(0.25f, 0.08f, 12, 6), Color::FromRGB(220, 50, 50), 3},
    {"nuclearBomb", ItemType::Nuclearbomb, MeshShape::Sphere(0.3f, 8), Color::FromRGB(50, 50, 60), 3},
    {"Meat", ItemType::Meat, MeshShape::Capsule(0.16f, 0.55f, 8), Color::FromRGB(170, 80, 60), 5},
    {"Treasure", ItemType::Treasure, MeshShape::Box({0.8f, 0.55f, 0.55f}), Color::FromRGB(160, 110, 50), 3},
};

struct EffectLook {
    const char* tag;
    engine::ParticleEffect::Kind kind;
    Color colour;
    int count;
    float size, speed, lifetime;
    int poolSize;
};

const engine::Template* Effect(const EffectLook& look) {
    return Keep({look.tag, [look](engine::Transform* parent) {
                     engine::Engine& e = *engine::Engine::Current();
                     engine::GameObject* go = e.CreateGameObject(look.tag, parent);
                     auto* fx = go->AddComponent<engine::ParticleEffect>();
                     fx->kind = look.kind;
                     fx->color = look.colour;
                     fx->count = look.count;
                     fx->size = look.size;
                     fx->speed = look.speed;
                     fx->lifetime = look.lifetime;
                     // The pool starts it when it hands it out.
                     fx->playOnEnable = false;
                     return go;
                 }});
}

using Kind = engine::ParticleEffect::Kind;

const EffectLook kEffects[] = {
    {"NuclearBomb", Kind::Ring, Color::FromRGB(255, 150, 50), 60, 0.9f, 14, 0.8f, 8},
    {"Heal", Kind::Sparks, Color::FromRGB(110, 240, 120), 24, 0.2f, 3, 0.8f, 3},
    {"Bom", Kind::Burst, Color::FromRGB(255, 120, 40), 40, 0.5f, 7, 0.5f, 10},
    {"skillTron", Kind::Ring, Color::FromRGB(90, 170, 255), 36, 0.4f, 8, 0.5f, 6},
    {"DaImpact", Kind::Sparks, Color::FromRGB(150, 120, 90), 24, 0.25f, 6, 0.6f, 10},
    {"Impact shield", Kind::Ring, Color::FromRGB(140, 230, 255), 30, 0.3f, 5, 0.4f, 6},
    {"Snake", Kind::Burst, Color::FromRGB(90, 200, 80), 24, 0.3f, 4, 0.5f, 6},
    {"Thung ruou no", Kind::Burst, Color::FromRGB(255, 110, 30), 60, 0.7f, 9, 0.6f, 6},
    {"Thung ruou no be", Kind::Burst, Color::FromRGB(255, 140, 50), 30, 0.4f, 6, 0.5f, 6},
    {"fxTronXanh", Kind::Ring, Color::FromRGB(80, 230, 140), 36, 0.4f, 8, 0.5f, 6},
};

}  // namespace

std::vector<ObjectPool::Pool> PickupRecords() {
    static const std::vector<ObjectPool::Pool> records = [] {
        std::vector<ObjectPool::Pool> out;
        for (const PickupLook& look : kPickups) out.push_back({look.tag, Pickup(look), look.size});
        return out;
    }();
    return records;
}

std::vector<ObjectPool::Pool> PlayerItemRecords() {
    static const engine::Template* text = Keep({"DamagePlayerText", [](engine::Transform* parent) {
                                                    engine::Engine& e = *engine::Engine::Current();
                                                    engine::GameObject* go = e.CreateGameObject("DamagePlayerText", parent);
                                                    auto* label = go->AddComponent<engine::WorldText>();
                                                    label->color = Color::FromRGB(255, 70, 60);
                                                    label->size = 0.7f;
                                                    go->AddComponent<DamageText>()->textMesh = label;
                                                    return go;
                                                }});
    return {{"DamagePlayerText", text, 10}};
}

std::vector<ObjectPool::Pool> EffectRecords() {
    static const std::vector<ObjectPool::Pool> records = [] {
        std::vector<ObjectPool::Pool> out;
        for (const EffectLook& look : kEffects) out.push_back({look.tag, Effect(look), look.poolSize});
        return out;
    }();
    return records;
}

void FillPoolRecords(ObjectPool& pool, int mapNumber) {
    auto append = [](std::vector<ObjectPool::Pool>& to, const std::vector<ObjectPool::Pool>& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    append(pool.ItemsPools, PickupRecords());
    append(pool.ItemsPools, DamageNumberRecords());
    append(pool.ItemsPools, PlayerItemRecords());
    append(pool.EnemyPools, EnemyPoolRecords(mapNumber));
    append(pool.FxPools, EnemyEffectRecords());
    append(pool.FxPools, EffectRecords());
}

}  // namespace game::content
