/*
 * Turns a level into a look by switching parts on at their thresholds and blending glow colours
 * and particle counts in a straight line between their two end values.
 */
#include "game/skills/SkillLevelLook.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kTopLevel = 5;
}

void SkillLevelLook::ShowLevel(int level) {
    level = std::clamp(level, 1, kTopLevel);
    shownLevel = level;
    // Level 1 gives 0, level 3 gives 0.5 and level 5 gives 1; the clamp above keeps the blend
    // within its two ends.
    const float t = static_cast<float>(level - 1) / (kTopLevel - 1);
    for (const Part& p : parts)
        if (p.part) p.part->SetActive(level >= p.fromLevel);
    for (const Glow& g : glows) {
        if (!g.renderer) continue;
        const engine::Color& a = g.level1;
        const engine::Color& b = g.level5;
        g.renderer->material.emissive = engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t,
                                                      a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    }
    // Rounded to the nearest whole particle: 10 and 25 blend to 17.5 at level 3, which becomes 18.
    for (const Effect& e : effects)
        if (e.effect)
            e.effect->count = static_cast<int>(
                std::lround(static_cast<float>(e.level1) + static_cast<float>(e.level5 - e.level1) * t));
}

void SkillLevelLook::Show(engine::GameObject* go, int level) {
    if (!go) return;
    if (auto* look = go->GetComponentInChildren<SkillLevelLook>(true)) look->ShowLevel(level);
}

}  // namespace game
