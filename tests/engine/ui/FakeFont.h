#pragma once
#include "engine/ui/TextFont.h"

namespace uitest {

// Every letter half as wide as the size, lines exactly the size apart; spaces draw nothing.
class FakeFont : public engine::TextFont {
public:
    float Advance(uint32_t, float px) override { return px * 0.5f; }
    float Ascent(float px) override { return px * 0.8f; }
    float LineHeight(float px) override { return px; }
    bool Glyph(uint32_t cp, float px, engine::GlyphQuad& out) override {
        if (cp == ' ') return false;
        out.min = {0, -px * 0.8f};
        out.max = {px * 0.5f, px * 0.2f};
        out.uvMin = {0, 0};
        out.uvMax = {1, 1};
        out.texture = 7;
        return true;
    }
};

}  // namespace uitest
