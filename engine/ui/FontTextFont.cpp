/*
 * Copies a placed glyph from Font into TextFont's quad and adds the texture; on failure `out`
 * stays untouched.
 */
#include "engine/ui/FontTextFont.h"

namespace engine {

bool FontTextFont::Glyph(uint32_t codepoint, float pixelSize, GlyphQuad& out) {
    Font::GlyphQuad q;
    if (!font_.PlaceGlyph(codepoint, pixelSize, q)) return false;
    out.min = q.min;
    out.max = q.max;
    out.uvMin = q.uv0;
    out.uvMax = q.uv1;
    out.texture = font_.texture();
    return true;
}

}  // namespace engine
