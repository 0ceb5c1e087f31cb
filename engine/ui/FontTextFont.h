#pragma once
#include "engine/render/Font.h"
#include "engine/ui/TextFont.h"

namespace engine {

// Interface texts drawn with one of the renderer's fonts (the engine's default DejaVu Sans
// unless UISystem is given another TextFont).
class FontTextFont : public TextFont {
public:
    explicit FontTextFont(const Font& font) : font_(font) {}

    float Advance(uint32_t codepoint, float pixelSize) override { return font_.Advance(codepoint, pixelSize); }
    float Kerning(uint32_t left, uint32_t right, float pixelSize) override {
        return font_.Kerning(left, right, pixelSize);
    }
    float Ascent(float pixelSize) override { return font_.Ascent(pixelSize); }
    float LineHeight(float pixelSize) override { return font_.LineHeight(pixelSize); }
    bool Glyph(uint32_t codepoint, float pixelSize, GlyphQuad& out) override;

private:
    const Font& font_;
};

}  // namespace engine
