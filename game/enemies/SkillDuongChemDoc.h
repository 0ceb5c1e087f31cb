#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/sequence/Sequence.h"

namespace game {

// A slash wave of the Samurai Master: it flies out from the sword along its pivot's heading and
// cuts whatever it passes through. Unlike the other attack objects it is not used up by a hit:
// every new touch of the character's body costs the character, until it vanishes.
class SkillDuongChemDoc : public engine::Component {
public:
    static constexpr float kDistance = 50;
    static constexpr float kFlightSeconds = 5;

    float Damage = 25;
    // Where it sits on the boss before its first launch; it leaves it when it flies, and every
    // later launch starts from here again.
    engine::Transform* parent = nullptr;
    engine::SequenceHandle corDeactive;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void StartSkill();
    engine::Sequence IEDeactive();
};

}  // namespace game
