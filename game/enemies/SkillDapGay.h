#pragma once
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// The Monk's staff coming down in front of him: shown by the strike clip for the blow alone.
class SkillDapGay : public EnemySkillDamage {
public:
    static constexpr float kLifetime = 1;

    // Shows it for a moment on its own, for clips that want the blow without an end event.
    void Init();
};

}  // namespace game
