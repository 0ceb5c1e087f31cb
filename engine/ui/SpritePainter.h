#pragma once
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine {

// Draws shapes into one sprite's region of an atlas page. Coordinates are the sprite's pixels:
// origin at its top-left corner, y down, pixel centres at half-units. Edges are anti-aliased from
// the exact distance to each shape, good enough for icons from 32 to 256 pixels; colours blend
// over what is there (straight alpha). Nothing is drawn outside the sprite's region.
class SpritePainter {
public:
    SpritePainter() = default;
    SpritePainter(TextureData* texture, int x, int y, int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool valid() const { return tex_ != nullptr; }

    // Sets every pixel of the sprite, without blending.
    void Clear(const Color& c = Color::Clear());
    void FillRect(float x, float y, float w, float h, const Color& c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const Color& c);
    void FillCircle(Vec2 centre, float radius, const Color& c);
    // The band between two radii.
    void Ring(Vec2 centre, float innerRadius, float outerRadius, const Color& c);
    // Any simple or self-crossing outline (non-zero winding), e.g. stars and arrows.
    void FillPolygon(std::span<const Vec2> points, const Color& c);
    // A stroke with round ends.
    void Line(Vec2 a, Vec2 b, float width, const Color& c);

    // Blends one pixel with a coverage of 0 to 1.
    void Blend(int x, int y, const Color& c, float coverage);
    Color GetPixel(int x, int y) const;

private:
    template <class Distance>
    void Shade(float x0, float y0, float x1, float y1, const Color& c, Distance&& signedDistance);

    TextureData* tex_ = nullptr;
    int ox_ = 0, oy_ = 0, w_ = 0, h_ = 0;
};

}  // namespace engine
