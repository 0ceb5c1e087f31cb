#pragma once
#include "game/enemies/EnemyBase.h"

namespace game {

// The plain enemy: chases (EnemyController) and turns to face the character every physics step,
// except while it is getting up from a knock-back.
class NormalEnemy : public EnemyBase {
public:
    void BatchedPhysicsStep() override;
};

}  // namespace game
