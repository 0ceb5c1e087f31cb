#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sequence/Sequence.h"

namespace game {

// An enemy attack object (a blade, a thrown weapon, a bomb, a shock wave): it hurts the character
// once when it touches the character's body, then switches itself off.
class EnemySkillDamage : public engine::Component {
public:
    float Damage = 0;  // set by whoever shows the object
    engine::Rigidbody* rb = nullptr;
    bool IsHasFxImpact = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // A lifetime: subclasses start it when they are shown.
    engine::Sequence IESetActive(float timeExits);
};

}  // namespace game
