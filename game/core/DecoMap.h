#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

namespace game {

// Dresses the arena for the chosen map when the map scene is created: shows that map's ground,
// scatters its decoration around the start point and writes the map's name.
class DecoMap : public engine::Component {
public:
    using Templates = std::vector<const engine::Template*>;

    Templates decoMap1, decoMap2, decoMap3, Grass, Grass2, Statues;
    int32_t radius = 100;
    std::vector<engine::GameObject*> mapObs;  // the maps' grounds, index = map number - 1
    engine::Text* mapNameTxt = nullptr;

    void Awake() override;

    // Everything above for map `map`.
    void Dress(int map);
    static std::string MapName(int map);

    // `count` pieces of random templates of `from`, under this object.
    void Scatter(const Templates& from, int count);
    // A coordinate inside the band -4..4 around the start point is replaced by a whole number:
    // from 4 up to radius - 1 when it was positive, otherwise from -4 up to radius - 1.
    float OutOfStartBand(float v);
};

}  // namespace game
