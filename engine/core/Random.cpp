/*
 * Shapes the output of a single generator into floats, integers, directions and points. Draws
 * advance the same sequence, so adding or reordering calls changes the later results for a given
 * seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

float Random::value() {
    // 2^24 + 1 equally likely steps make both 0 and 1 reachable with exact floats.
    constexpr uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    return static_cast<float>(d(gen_)) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
    // An empty range returns without drawing and leaves the sequence untouched.
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(gen_);
}

Vec3 Random::onUnitSphere() {
    // Normal deviates give a direction uniform on the sphere.
    std::normal_distribution<float> n(0.0f, 1.0f);
    for (;;) {
        Vec3 v(n(gen_), n(gen_), n(gen_));
        float len = glm::length(v);
        if (len > 1e-6f) return v / len;
    }
}

Vec3 Random::insideUnitSphere() {
    Vec3 dir = onUnitSphere();
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: a draw of
    // 0.125 gives radius 0.5.
    float r = std::cbrt(value());
    return dir * r;
}

Vec2 Random::insideUnitCircle() {
    std::uniform_real_distribution<float> u(0.0f, 2.0f * math::kPi);
    float angle = u(gen_);
    float r = std::sqrt(value());
    return Vec2(std::cos(angle), std::sin(angle)) * r;
}

}  // namespace engine
