#pragma once
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// The shock wave around the Monk where he lands from a leap.
class SkillQuanhNguoi : public EnemySkillDamage {
public:
    static constexpr float kLifetime = 1;

    // Shows it for a moment on its own, for clips that want the blow without an end event.
    void Init();
};

}  // namespace game
