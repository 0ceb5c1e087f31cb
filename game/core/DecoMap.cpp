/*
 * Sets up the arena's looks once, on Awake, from the current map number. Dress switches the
 * grounds, then calls Scatter with the template lists and amounts of that map, and Scatter passes
 * each coordinate through OutOfStartBand. All random draws come from presentationRandom, so
 * decoration leaves the engine's other random numbers untouched.
 */
#include "game/core/DecoMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/core/GameManager.h"

namespace game {

void DecoMap::Awake() {
    // Without a GameManager the scene is dressed as map 1.
    GameManager* gm = GameManager::Instance();
    Dress(gm ? gm->currentMap : 1);
}

std::string DecoMap::MapName(int map) {
    switch (map) {
        case 1: return "Map 1: Crazy Farm";
        case 2: return "Map 2: Mine Arena";
        case 3: return "Map 3: Sakura Temple";
        default: return "";
    }
}

void DecoMap::Dress(int map) {
    // All grounds go off first, so at most one is left showing: map 2 shows mapObs[1]. A number
    // outside the list shows none, yet still gets the default decoration below and an empty name.
    for (engine::GameObject* ground : mapObs)
        if (ground) ground->SetActive(false);
    if (map >= 1 && map <= static_cast<int>(mapObs.size()) && mapObs[static_cast<size_t>(map - 1)])
        mapObs[static_cast<size_t>(map - 1)]->SetActive(true);

    switch (map) {
        case 1:
            Scatter(decoMap1, 75);
            Scatter(Statues, 2);
            Scatter(Grass, 300);
            break;
        case 2:
            Scatter(Grass2, 100);
            Scatter(decoMap2, 100);
            Scatter(Statues, 8);
            break;
        case 3:
            Scatter(decoMap3, 100);
            Scatter(Statues, 8);
            break;
        default:
            Scatter(decoMap1, 100);
            Scatter(Statues, 2);
            Scatter(Grass, 500);
            break;
    }
    if (mapNameTxt) mapNameTxt->text = MapName(map);
}

// The edges -4 and 4 count as outside and pass unchanged. With a radius of 100, 2 becomes 4 to 99,
// while -2 becomes -4 to 99.
float DecoMap::OutOfStartBand(float v) {
    if (v <= -4 || v >= 4) return v;
    // Only a positive value is sure to leave the band; the draw for zero or below may land in it.
    engine::Random& random = engine().presentationRandom;
    return static_cast<float>(v > 0 ? random.Range(4, radius) : random.Range(-4, radius));
}

void DecoMap::Scatter(const Templates& from, int count) {
    if (from.empty()) return;
    // Decoration has no body: it is looks only, and draws from the looks' own numbers.
    engine::Random& random = engine().presentationRandom;
    float r = static_cast<float>(radius);
    for (int i = 0; i < count; ++i) {
        const engine::Template* templ = from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
        // A null template uses up its turn, so count is an upper limit on the pieces made.
        if (!templ) continue;
        engine::GameObject* piece = engine().Instantiate(*templ, transform());
        if (!piece) continue;
        // x and z come from two separate draws, so pieces fill a square rather than a circle: 0.9
        // and 0.9 give (90, 90) at radius 100. Each axis is then moved out of the band by itself,
        // so (50, 2) also gets a new z.
        float x = random.insideUnitCircle().x * r;
        float z = random.insideUnitCircle().y * r;
        x = OutOfStartBand(x);
        z = OutOfStartBand(z);
        piece->transform.SetPositionAndRotation({x, 0, z}, engine::math::Euler(0, static_cast<float>(random.Range(0, 360)), 0));
    }
}

}  // namespace game
