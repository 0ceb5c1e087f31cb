/*
 * Draws soft-edged shapes into one rectangular region of a texture. Each fill method describes its
 * shape as a signed distance, negative inside, and hands it with a bounding box to Shade, which
 * turns the distance at each pixel into coverage for Blend. Coordinates are relative to the
 * region, and pixels outside it are dropped, so a shape cannot spill into a neighbouring sprite.
 * Drawing raises the texture's version to mark the change; without a texture nothing is drawn.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // `t` is the nearest position along the segment, held between its ends. A segment of zero
    // length uses 0, which avoids dividing by zero and measures from `a`.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Rounding instead of truncating lets a byte that was divided by 255 come back as the same byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SpritePainter::SpritePainter(TextureData* texture, int x, int y, int width, int height)
    : tex_(texture), ox_(x), oy_(y), w_(width), h_(height) {}

void SpritePainter::Blend(int x, int y, const Color& c, float coverage) {
    if (!tex_ || x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    uint8_t* px = &tex_->rgba[(static_cast<size_t>(oy_ + y) * static_cast<size_t>(tex_->width) + static_cast<size_t>(ox_ + x)) * 4];
    float sa = std::clamp(c.a * std::min(coverage, 1.0f), 0.0f, 1.0f);
    float da = px[3] / 255.0f;
    // Source-over blending with colours not premultiplied by alpha, hence the division by outA
    // below. Alpha 0.5 over 0.5 gives 0.75, and the new colour then weighs 0.5 / 0.75, or two
    // thirds.
    float outA = sa + da * (1 - sa);
    // Reached when both the source and the pixel are fully transparent; dividing by outA would
    // fail.
    if (outA <= 0) {
        px[0] = px[1] = px[2] = px[3] = 0;
        return;
    }
    float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        float dc = px[i] / 255.0f;
        px[i] = ToByte((src[i] * sa + dc * da * (1 - sa)) / outA);
    }
    px[3] = ToByte(outA);
    ++tex_->version;
}

Color SpritePainter::GetPixel(int x, int y) const {
    if (!tex_ || x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    const uint8_t* px = &tex_->rgba[(static_cast<size_t>(oy_ + y) * static_cast<size_t>(tex_->width) + static_cast<size_t>(ox_ + x)) * 4];
    return Color::FromRGB(px[0], px[1], px[2], px[3]);
}

void SpritePainter::Clear(const Color& c) {
    if (!tex_) return;
    uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Overwrites the pixel, alpha included, since blending a transparent colour would
            // leave the old picture in place.
            uint8_t* px = &tex_->rgba[(static_cast<size_t>(oy_ + y) * static_cast<size_t>(tex_->width) + static_cast<size_t>(ox_ + x)) * 4];
            std::copy(v, v + 4, px);
        }
    ++tex_->version;
}

// Coverage of a pixel is how far its centre lies inside the shape, clamped to one pixel, which
// gives a one-pixel soft edge.
template <class Distance>
void SpritePainter::Shade(float x0, float y0, float x1, float y1, const Color& c, Distance&& signedDistance) {
    // The box is widened by a pixel so the soft edge is not cut off, then limited to the region.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 + 1)));
    int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float d = signedDistance(Vec2(x + 0.5f, y + 0.5f));
            // An edge running through the pixel's centre gives half coverage. For a circle of
            // radius 10, a centre 9.75 away has d = -0.25 and coverage 0.75; from 10.5 outwards
            // nothing is drawn.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) Blend(x, y, c, coverage);
        }
}

void SpritePainter::FillRect(float x, float y, float w, float h, const Color& c) {
    FillRoundedRect(x, y, w, h, 0, c);
}

void SpritePainter::FillRoundedRect(float x, float y, float w, float h, float radius, const Color& c) {
    Vec2 centre(x + w * 0.5f, y + h * 0.5f);
    Vec2 half(w * 0.5f, h * 0.5f);
    // Limiting the radius to half the shorter side turns a 40 by 20 rect with radius 50 into a
    // pill with ends of radius 10.
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Shade(x, y, x + w, y + h, c, [&](Vec2 p) {
        // abs folds the four corners into one, and q is then measured from the centre of that
        // corner's arc. The length term handles points beyond the arc's centre, the min term those
        // deeper inside.
        Vec2 q = glm::abs(p - centre) - half + Vec2(r);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

void SpritePainter::FillCircle(Vec2 centre, float radius, const Color& c) {
    Shade(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, c,
          [&](Vec2 p) { return glm::length(p - centre) - radius; });
}

void SpritePainter::Ring(Vec2 centre, float innerRadius, float outerRadius, const Color& c) {
    // The ring is a band around its middle circle: radii 20 and 30 give mid 25 and half 5, so a
    // point 22 from the centre yields 3 - 5 = -2, inside. The radii may come in either order.
    float mid = (innerRadius + outerRadius) * 0.5f;
    float half = std::abs(outerRadius - innerRadius) * 0.5f;
    float r = std::max(innerRadius, outerRadius);
    Shade(centre.x - r, centre.y - r, centre.x + r, centre.y + r, c,
          [&](Vec2 p) { return std::abs(glm::length(p - centre) - mid) - half; });
}

void SpritePainter::FillPolygon(std::span<const Vec2> points, const Color& c) {
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const size_t n = points.size();
    Shade(lo.x, lo.y, hi.x, hi.y, c, [&](Vec2 p) {
        float dist = 1e30f;
        int winding = 0;
        // `j` trails `i` and begins at the last point, so the closing edge is included and callers
        // need not repeat the first point.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = points[j], b = points[i];
            dist = std::min(dist, SegmentDistance(p, a, b));
            float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Each edge counts its lower end but not its upper one, so a vertex level with the
            // pixel is not counted twice. The sign of `cross` tells which side of the edge the
            // point is on.
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0) ++winding;
            } else if (b.y <= p.y && cross < 0) {
                --winding;
            }
        }
        // Any non-zero winding is inside, so the points may run in either direction and areas
        // where the outline overlaps itself in the same direction stay filled.
        return winding != 0 ? -dist : dist;
    });
}

void SpritePainter::Line(Vec2 a, Vec2 b, float width, const Color& c) {
    float half = width * 0.5f;
    Vec2 lo = glm::min(a, b) - Vec2(half), hi = glm::max(a, b) + Vec2(half);
    // Distance to a segment gives round ends that reach half a width past `a` and `b`, which is
    // why the box grows by `half`. Equal end points draw a dot.
    Shade(lo.x, lo.y, hi.x, hi.y, c, [&](Vec2 p) { return SegmentDistance(p, a, b) - half; });
}

}  // namespace engine
