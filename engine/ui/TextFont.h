#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine {

// One glyph's textured box, in pixels relative to the pen on the baseline (y down).
struct GlyphQuad {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
    TextureId texture = 0;
};

// What text layout needs from a font, at a size in pixels. The interface draws with whichever
// font UISystem is given; the renderer's font is the usual one, tests use a fixed-width fake.
class TextFont {
public:
    virtual ~TextFont() = default;
    virtual float Advance(uint32_t codepoint, float pixelSize) = 0;
    virtual float Kerning(uint32_t /*left*/, uint32_t /*right*/, float /*pixelSize*/) { return 0; }
    // Baseline distance below the top of a line.
    virtual float Ascent(float pixelSize) = 0;
    virtual float LineHeight(float pixelSize) = 0;
    // False for glyphs with nothing to draw (spaces).
    virtual bool Glyph(uint32_t codepoint, float pixelSize, GlyphQuad& out) = 0;
};

}  // namespace engine
