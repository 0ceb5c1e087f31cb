#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The engine's one seeded generator: the same seed gives the same run.
class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }

    // A real from a to b; both ends can come out.
    float Range(float a, float b);
    // An integer from a up to but excluding b; a when b <= a.
    int Range(int a, int b);
    // A real from 0 to 1, both included.
    float value();
    Vec3 onUnitSphere();
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();

private:
    std::mt19937 gen_;
};

}  // namespace engine
