#pragma once
#include "engine/core/Color.h"

namespace engine {

// How a mesh looks. Renderers with the same mesh and an equal material are drawn together in one
// instanced call, so a crowd in a few colours costs a few draws.
struct Material {
    Color color = Color::White();        // alpha below 1 draws it see-through, after the solid ones
    Color emissive = Color::Black();     // added after lighting: glows, hit flashes
    bool flatShading = true;             // one normal per triangle: the faceted low-poly look

    bool operator==(const Material&) const = default;
};

}  // namespace engine
