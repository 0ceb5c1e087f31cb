#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/enemies/EnemyBase.h"

namespace game {

// The map 2 mini-boss that lobs bombs: it keeps facing the character and, while the character
// is in reach, throws one bomb per countdown; the throw itself comes from its clip
// (AnimSkillBomber).
class Bomber : public EnemyBase {
public:
    static constexpr float kThrowInterval = 7;  // seconds between throws after the first

    engine::GameObject* skillOb = nullptr;  // the bomb in its hand
    engine::ParticleEffect* skillTron = nullptr;
    float attackRate = 0;

    void Start() override;
    void BatchedPhysicsStep() override;
};

}  // namespace game
