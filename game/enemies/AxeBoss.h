#pragma once
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class GroundWarning;

// The first mini-boss of the fields: walks up to the character and, once it has stood in reach
// for a full countdown, plants itself and brings its great axe down in front of it.
class AxeBoss : public EnemyBase {
public:
    static constexpr float kMarkerScale = 2;
    static constexpr float kStandSeconds = 1.5f;    // stopped while the swing lands
    static constexpr float kRecoverSeconds = 0.5f;  // walking again before it may swing anew

    float attackCountdown = 0;
    bool canAttack = true;
    engine::Transform* skillPos = nullptr;  // where the swing lands and its marker shows
    GroundWarning* warning = nullptr;       // the area the axe will hit, shown from the wind-up

    void Start() override;
    void OnEnable() override;
    void BatchedPhysicsStep() override;

    // Also reachable from clip events: the swing's trigger and its sequence.
    void Attack();
    engine::Sequence IEAttack();

private:
    bool started_ = false;
};

}  // namespace game
