#pragma once
#include <vector>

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
    // Subclasses that switch on with work of their own call these first.
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // A lifetime: subclasses start it when they are shown.
    engine::Sequence IESetActive(float timeExits);

    // Every attack object switched on, for whoever must dodge them (the autopilot).
    static const std::vector<EnemySkillDamage*>& Live();
};

}  // namespace game
