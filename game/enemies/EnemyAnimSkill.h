#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"

namespace game {

// Like AnimSkill, for models that need no link to their enemy.
class EnemyAnimSkill : public engine::Component {
public:
    engine::GameObject* skillOb = nullptr;
    engine::ParticleEffect* fx = nullptr;

    void Awake() override;

    virtual void Attack();
    virtual void EndAttack();
    void ActiveSkill(bool isActive);
};

}  // namespace game
