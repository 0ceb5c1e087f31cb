/*
 * Builds a jagged line in two steps: Rejag rolls random sideways kinks as fractions of the length,
 * and Points lays them along the current start and end. Enabling or firing restarts the clocks,
 * and Update rolls new kinks and ends the bolt when its lifetime runs out.
 */
#include "engine/render/LineBolt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

float LineBolt::Rand() {
    if (rng_ == 0) rng_ = static_cast<uint32_t>(InstanceId() * 2246822519u) | 1u;
    // Xorshift would stay at zero for ever, hence the odd seed above.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void LineBolt::Fire(const Vec3& from, const Vec3& to) {
    start = from;
    end = to;
    active_ = true;
    age_ = 0;
    flickerClock_ = 0;
    Rejag();
}

float LineBolt::strength() const {
    if (!active_) return 0;
    // No lifetime means no fade. Otherwise the fall is slow at first: halfway through, the
    // strength is still 0.75.
    if (lifetime <= 0) return 1;
    float t = std::clamp(age_ / lifetime, 0.0f, 1.0f);
    return 1 - t * t;
}

void LineBolt::Rejag() {
    const int n = std::clamp(segments, 1, 64);
    kinks_.assign(static_cast<size_t>(n + 1), Vec2(0, 0));
    for (int i = 1; i < n; ++i) {
        // Kinks are widest mid-way so the ends stay pinned to their points.
        float t = static_cast<float>(i) / static_cast<float>(n);
        float taper = std::sin(t * math::kPi);
        kinks_[static_cast<size_t>(i)] = Vec2(Rand() * 2 - 1, Rand() * 2 - 1) * jaggedness * taper;
    }
}

std::vector<Vec3> LineBolt::Points() const {
    std::vector<Vec3> out;
    if (kinks_.size() < 2) return {start, end};
    Vec3 d = end - start;
    float len = glm::length(d);
    Vec3 f = len > 1e-6f ? d / len : Vec3(0, 0, 1);
    // Near vertical, the cross product with Y shrinks towards zero length and cannot be
    // normalized, so X stands in.
    Vec3 side = std::abs(f.y) < 0.95f ? glm::normalize(glm::cross(Vec3(0, 1, 0), f)) : Vec3(1, 0, 0);
    Vec3 up = glm::cross(f, side);
    const size_t n = kinks_.size() - 1;
    for (size_t i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        out.push_back(start + d * t + (side * kinks_[i].x + up * kinks_[i].y) * len);
    }
    return out;
}

void LineBolt::OnEnable() {
    RenderRegistry::Get(engine()).lineBolts.Add(this);
    active_ = true;
    age_ = 0;
    flickerClock_ = 0;
    Rejag();
}

void LineBolt::OnDisable() {
    RenderRegistry::Get(engine()).lineBolts.Remove(this);
    active_ = false;
}

void LineBolt::Update() {
    if (!active_) return;
    float dt = engine().time.deltaTime;
    age_ += dt;
    flickerClock_ += dt;
    // A changed segment count takes effect at once, even with flickering off (an interval of 0).
    if (static_cast<int>(kinks_.size()) != std::clamp(segments, 1, 64) + 1 ||
        (flickerInterval > 0 && flickerClock_ >= flickerInterval)) {
        flickerClock_ = 0;
        Rejag();
    }
    if (lifetime > 0 && age_ >= lifetime) {
        active_ = false;
        if (destroyWhenDone) engine().Destroy(gameObject);
    }
}

}  // namespace engine
