/*
 * Turns a table and builder functions into pool records, each a tag, the address of a template and
 * a start size, and appends them to the item, enemy and effect lists of an ObjectPool. Effect
 * wraps a table row in a template, whose builder makes the object only when it is run. Records
 * point at templates without owning them, so the ones made here go through Keep into a store that
 * lasts until the program ends. PlayerItemRecords and EffectRecords cache what they make, so
 * asking again adds nothing to that store.
 */
#include "game/content/PoolRecords.h"

#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/WorldText.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/HazardTemplates.h"
#include "game/content/PickupTemplates.h"
#include "game/content/SpecialEnemyTemplates.h"
#include "game/enemies/DamageText.h"

namespace game::content {

namespace {

using engine::Color;

// Templates are handed out by address, so they live where they never move.
std::deque<engine::Template>& Store() {
    static std::deque<engine::Template> store;
    return store;
}

// The returned pointer stays valid because a deque does not move its elements when it grows at the
// end, as a vector would. Tags are not compared: a second call with the same tag stores a second
// template.
const engine::Template* Keep(engine::Template t) {
    Store().push_back(std::move(t));
    return &Store().back();
}

struct EffectLook {
    const char* tag;
    engine::ParticleEffect::Kind kind;
    Color colour;
    int count;
    float size, speed, lifetime;
    int poolSize;
};

const engine::Template* Effect(const EffectLook& look) {
    // The look is captured by value because the builder can run after this call has returned. The
    // copied tag pointer stays good since the table's tags are string literals.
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

// Columns follow EffectLook. "Heal", for example, is 24 sparks of size 0.2 at speed 3 with a
// lifetime of 0.8, in a pool of 3.
const EffectLook kEffects[] = {
    {"NuclearBomb", Kind::Ring, Color::FromRGB(255, 150, 50), 60, 0.9f, 14, 0.8f, 8},
    {"Heal", Kind::Sparks, Color::FromRGB(110, 240, 120), 24, 0.2f, 3, 0.8f, 3},
    {"Bom", Kind::Burst, Color::FromRGB(255, 120, 40), 40, 0.5f, 7, 0.5f, 10},
    {"DaImpact", Kind::Sparks, Color::FromRGB(150, 120, 90), 24, 0.25f, 6, 0.6f, 10},
    {"Impact shield", Kind::Ring, Color::FromRGB(140, 230, 255), 30, 0.3f, 5, 0.4f, 6},
    {"Snake", Kind::Burst, Color::FromRGB(90, 200, 80), 24, 0.3f, 4, 0.5f, 6},
    {"Thung ruou no", Kind::Burst, Color::FromRGB(255, 110, 30), 60, 0.7f, 9, 0.6f, 6},
    {"Thung ruou no be", Kind::Burst, Color::FromRGB(255, 140, 50), 30, 0.4f, 6, 0.5f, 6},
    {"fxTronXanh", Kind::Ring, Color::FromRGB(80, 230, 140), 36, 0.4f, 8, 0.5f, 6},
};

}  // namespace

std::vector<ObjectPool::Pool> PickupRecords() { return PickupPoolRecords(); }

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
    // The lambda runs on the first call alone: nine table rows and the landing marker give ten
    // records. Later calls return a copy of the list with the same template addresses.
    static const std::vector<ObjectPool::Pool> records = [] {
        std::vector<ObjectPool::Pool> out;
        for (const EffectLook& look : kEffects) out.push_back({look.tag, Effect(look), look.poolSize});
        // Bomb landings: a ground ring that counts down the fall; a bomb rain has four out at once.
        out.push_back({"skillTron", &LandingMarkerTemplate(), 12});
        return out;
    }();
    return records;
}

// Appends without clearing, so a second call on the same pool would list the records twice. The
// map number affects the enemy records alone.
void FillPoolRecords(ObjectPool& pool, int mapNumber) {
    auto append = [](std::vector<ObjectPool::Pool>& to, const std::vector<ObjectPool::Pool>& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    append(pool.ItemsPools, PickupRecords());
    append(pool.ItemsPools, DamageNumberRecords());
    append(pool.ItemsPools, PlayerItemRecords());
    append(pool.ItemsPools, SpecialEnemyItemRecords());
    append(pool.EnemyPools, EnemyPoolRecords(mapNumber));
    append(pool.FxPools, EnemyEffectRecords());
    append(pool.FxPools, EffectRecords());
}

}  // namespace game::content
