/*
 * Draws one text by laying it out in screen pixels, then mapping each glyph box onto the rect's
 * corners, so a rotated rect gives rotated text. A null font, empty text, zero alpha or zero size
 * returns before the layout is touched, so layout() then still holds the previous result.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UISystem.h"

namespace engine {

void Text::AppendQuads(UISystem& ui, const GraphicGeometry& g, Draw2D& out) {
    TextFont* font = ui.font();
    if (!font || text.empty()) return;
    const Color base = drawColor();
    if (base.a <= 0) return;

    TextLayout::Settings s;
    s.pixelSize = static_cast<float>(fontSize) * g.pixelScale;
    s.box = g.size * g.pixelScale;
    s.alignment = alignment;
    s.wrap = wrap;
    s.rich = richText;
    s.lineSpacing = lineSpacing;
    if (s.pixelSize <= 0) return;
    layout_.Build(text, s, *font);

    // Screen steps of one layout pixel along the rect's width and height; a rect without width or
    // height still shows its text, unscaled, from its corner.
    const Vec2 origin = g.corners[0];
    // The layout knows a single scale, g.pixelScale, and these steps absorb the rest. With a
    // pixelScale of 2, a 100 by 50 rect that is 150 pixels high on screen has a 200 by 100 box, so
    // ey is 1.5 long and stretches the glyphs.
    const Vec2 ex = s.box.x > 0 ? (g.corners[1] - g.corners[0]) / s.box.x : Vec2(1, 0);
    const Vec2 ey = s.box.y > 0 ? (g.corners[3] - g.corners[0]) / s.box.y : Vec2(0, 1);
    const auto& runs = layout_.runs();
    Quad2D q;
    q.clip = g.clip;
    for (const TextLayout::PlacedGlyph& glyph : layout_.glyphs()) {
        const TextRun& run = runs[static_cast<size_t>(glyph.run)];
        if (run.tinted)
            q.color = Color(run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * base.a);
        else
            q.color = base;
        q.texture = glyph.quad.texture;
        const Vec2 mn = glyph.quad.min, mx = glyph.quad.max;
        q.pos[0] = origin + ex * mn.x + ey * mn.y;
        q.pos[1] = origin + ex * mx.x + ey * mn.y;
        q.pos[2] = origin + ex * mx.x + ey * mx.y;
        q.pos[3] = origin + ex * mn.x + ey * mx.y;
        q.uv[0] = glyph.quad.uvMin;
        q.uv[1] = {glyph.quad.uvMax.x, glyph.quad.uvMin.y};
        q.uv[2] = glyph.quad.uvMax;
        q.uv[3] = {glyph.quad.uvMin.x, glyph.quad.uvMax.y};
        out.Add(q);
    }
}

}  // namespace engine
