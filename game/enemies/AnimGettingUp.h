#pragma once
#include "engine/core/Component.h"

namespace game {

class EnemyBase;

// Sits on an enemy's model; the stand-up clips end with its FinishGettingUp event.
class AnimGettingUp : public engine::Component {
public:
    static constexpr const char* kFinishEvent = "FinishGettingUp";

    EnemyBase* enemyBase = nullptr;  // the parent's, unless set

    void Awake() override;
    void FinishGettingUp();
};

}  // namespace game
