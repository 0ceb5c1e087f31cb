#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"

namespace game {

class EnemyBase;

// Sits on an enemy's animated model and lets the clip's events switch an attack object on at the
// hit frame ("Attack") and off at the end of the swing ("EndAttack").
class AnimSkill : public engine::Component {
public:
    static constexpr const char* kAttackEvent = "Attack";
    static constexpr const char* kEndAttackEvent = "EndAttack";

    EnemyBase* m_EnemyBase = nullptr;
    engine::GameObject* skillOb = nullptr;
    engine::ParticleEffect* fx = nullptr;
    bool IsShowSkill = false;  // start with the attack object shown

    void Awake() override;

    virtual void Attack();
    virtual void EndAttack();
    virtual void ActiveSkill(bool isActive);
};

}  // namespace game
