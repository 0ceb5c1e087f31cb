/*
 * Holds an RGBA colour as four floats and converts it to and from Vec4, whose maths Lerp borrows.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// Linear RGBA colour, components 0 to 1.
struct Color {
    // A default Color is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color FromRGB(int r, int g, int b, int a = 255) {
        // Maps 255 to 1 and 0 to 0, without clamping.
        return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
    Vec4 vec() const { return Vec4(r, g, b, a); }
    static Color FromVec(const Vec4& v) { return Color(v.x, v.y, v.z, v.w); }
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// Alpha is blended along with the colour. glm::mix does not clamp t, so values outside 0 to 1
// extrapolate.
inline Color Lerp(const Color& a, const Color& b, float t) { return Color::FromVec(glm::mix(a.vec(), b.vec(), t)); }

}  // namespace engine
