#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine {

class Engine;
class TextureStore;

// A TrueType font baked once into an atlas (white pixels, coverage in alpha) and laid out in
// pixels with y down. `size` everywhere is the font size in pixels: the distance from the highest
// ascender to the lowest descender. Sizes other than the bake size are scaled from the same atlas
// (the renderer mipmaps it, so small sizes stay smooth).
//
// The interface's Text and the world's WorldText both use the engine's default font:
//     Font& font = Font::Default(engine);
//     Vec2 box = font.MeasureText("Wave 3", 40);
//     font.EmitQuads(Draw2DLayer::Get(engine), "Wave 3", 40, topLeft, Color::White());
// For rich text, lay each coloured run out with AppendLine, continuing from the pen it returns.
class Font {
public:
    struct Glyph {
        uint32_t codepoint = 0;
        float advance = 0;     // pen advance at the bake size
        Vec2 offset{0, 0};     // top-left of the glyph's box from the pen on the baseline, y down
        Vec2 extent{0, 0};     // size of the box
        Vec2 uv0{0, 0};        // atlas corner at the box's top-left
        Vec2 uv1{0, 0};        // atlas corner at the box's bottom-right
    };
    // One glyph placed on screen: `min` is its top-left corner, `max` its bottom-right.
    struct GlyphQuad {
        Vec2 min{0, 0};
        Vec2 max{0, 0};
        Vec2 uv0{0, 0};
        Vec2 uv1{0, 0};
    };

    Font();
    ~Font();
    // Copies share the baked glyphs (they never change after loading).
    Font(const Font&);
    Font& operator=(const Font&);

    // The engine's shared font (DejaVu Sans), loaded on first use and its atlas put into the
    // engine's TextureStore. If no font file is found it stays empty: measures are zero and
    // nothing is drawn, and the problem is logged once.
    static Font& Default(Engine& engine);
    // Where the default font is read from: the system's DejaVu Sans, else the copy in assets/.
    static std::string DefaultFontPath();

    bool LoadFile(const std::string& path, float bakeSize = 64);
    bool LoadMemory(std::vector<uint8_t> ttf, float bakeSize = 64);
    bool loaded() const;

    // The atlas as pixels, and its id once registered with a TextureStore (0 before).
    const TextureData& atlas() const;
    TextureId RegisterTexture(TextureStore& store);
    TextureId texture() const { return texture_; }

    float bakeSize() const;
    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, positive
    float LineHeight(float size) const;
    // The baked glyph for a code point, or null; layout draws '?' for missing ones.
    const Glyph* FindGlyph(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    // Pen advance of one code point at `size` (of '?' when it is missing).
    float Advance(uint32_t codepoint, float size) const;
    // The box of one code point at `size`, relative to the pen on the baseline (y down), with
    // its atlas corners; false when there is nothing to draw (spaces, no font).
    bool PlaceGlyph(uint32_t codepoint, float size, GlyphQuad& out) const;

    // Width of one line (up to the first line break).
    float MeasureLine(std::string_view utf8, float size) const;
    // Widest line by the number of lines times the line height.
    Vec2 MeasureText(std::string_view utf8, float size) const;

    // Lays out one line (up to the first line break) with the pen starting on the baseline at
    // `baselineLeft`; appends one quad per visible glyph and returns the pen's x at the end.
    float AppendLine(std::string_view utf8, float size, Vec2 baselineLeft, std::vector<GlyphQuad>& out) const;

    // Adds a text to the interface's drawing with the top of its first line at `origin.y`. Each
    // line is placed at x = origin.x - alignX * its width (0 left, 0.5 centred, 1 right).
    // Returns the text's size as MeasureText does.
    Vec2 EmitQuads(Draw2D& draw, std::string_view utf8, float size, Vec2 origin, Color color,
                   const Rect& clip = Rect{0, 0, 1e9f, 1e9f}, float alignX = 0) const;

    // Reads one code point of UTF-8 at `i` and moves `i` past it; bad bytes read as U+FFFD.
    static uint32_t DecodeUtf8(std::string_view s, size_t& i);

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
    TextureId texture_ = 0;
};

}  // namespace engine
