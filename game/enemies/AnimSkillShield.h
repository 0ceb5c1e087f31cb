#pragma once
#include "engine/core/Component.h"

namespace game {

class ShieldBearer;

// On the shield bearer's model: the end of the ram clip ("EndAttack") lets the bearer walk on.
// A ram clip without that event at its end would leave the bearer standing for good.
class AnimSkillShield : public engine::Component {
public:
    static constexpr const char* kEndAttackEvent = "EndAttack";

    ShieldBearer* EnemyBase = nullptr;  // the bearer, on the model's parent

    void Awake() override;
    void EndAttack();
};

}  // namespace game
