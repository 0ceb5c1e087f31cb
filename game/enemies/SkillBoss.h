#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnemyBase;

// A boss's attack object and the boss it belongs to; the bosses' own attacks drive it.
class SkillBoss : public engine::Component {
public:
    engine::GameObject* skillOb = nullptr;
    EnemyBase* enemyBase = nullptr;

    void Awake() override;
};

}  // namespace game
