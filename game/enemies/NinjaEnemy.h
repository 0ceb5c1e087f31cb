#pragma once
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"

namespace game {

// The shuriken thrower: while the character is within its reach it counts down, and every ten
// seconds of that it throws a volley of twenty shurikens without stopping its walk.
class NinjaEnemy : public EnemyBase {
public:
    static constexpr float kVolleyCountdown = 10;
    static constexpr int kVolleyThrows = 20;
    static constexpr float kThrowInterval = 0.1f;  // scaled time
    static constexpr float kShurikenScale = 5;
    static constexpr float kThrowDistance = 50;
    static constexpr float kFlightSeconds = 7;
    // Each shuriken's own heading varies by a whole number of degrees from -20 to 19.
    static constexpr int kYawSpreadMin = -20;
    static constexpr int kYawSpreadEnd = 20;

    const engine::Template* shuriken = nullptr;  // the thrown shuriken
    // Seconds of the character in reach until the next volley. It starts at 0, so the first
    // volley comes at once, and it is never reset: a ninja back from its pool carries it on.
    float attackRate = 0;
    engine::Transform* shootPos = nullptr;  // the throwing hand: where the throws aim

    void BatchedPhysicsStep() override;

    // The volley: twenty throws, 0.1 s apart.
    engine::Sequence Attack();
    void Throw();

private:
    // A dead ninja, or one down from a knock-back, neither turns nor throws.
    bool Downed() const;
};

}  // namespace game
