#pragma once
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyAnimSkill.h"

namespace game {

// On the Knight's animated model: the slash clip's "Attack" shows the sword's attack object and
// its trail with the swing's sound, "EndAttack" hides both.
class KnightAnimSkill : public EnemyAnimSkill {
public:
    engine::GameObject* trailOb = nullptr;

    void Attack() override;
    void EndAttack() override;
};

}  // namespace game
