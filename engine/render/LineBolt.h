#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// A jagged lightning line between two world points: a bright core in a soft glow, re-jagged a
// few times a second, fading out over its lifetime. Move `start` and `end` freely while it
// lives (the kinks are kept relative to the line).
class LineBolt : public Component {
public:
    Vec3 start{0, 0, 0};
    Vec3 end{0, 0, 1};
    float thickness = 0.12f;      // world width of the core
    Color color = Color::FromRGB(150, 220, 255);
    float lifetime = 0.3f;        // seconds; 0 stays until disabled
    int segments = 8;
    float jaggedness = 0.12f;     // largest sideways kink as a fraction of the length
    float flickerInterval = 0.05f;
    bool destroyWhenDone = false;

    // Shows the bolt again from `from` to `to`, with a fresh lifetime.
    void Fire(const Vec3& from, const Vec3& to);
    bool isActive() const { return active_; }
    float age() const { return age_; }
    // 1 when fired, falling to 0 at the end of its lifetime.
    float strength() const;
    // The bolt's corner points now, from start to end (segments + 1 of them).
    std::vector<Vec3> Points() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class>
    friend struct RenderRegistry::List;
    void Rejag();
    float Rand();

    int registrySlot_ = -1;
    bool active_ = false;
    float age_ = 0;
    float flickerClock_ = 0;
    std::vector<Vec2> kinks_;  // sideways offsets of the inner points, in units of the length
    uint32_t rng_ = 0;
};

}  // namespace engine
