#pragma once
#include "engine/physics/SphereCollider.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillBase.h"

namespace game {

// Invincible: for `exitTime` seconds the character ignores every hit. The manager's own sphere
// shows a spark where an enemy runs into the shield; it neither pushes nor stops anyone.
class M_Shield : public SkillBase {
public:
    static constexpr const char* kImpactFx = "Impact shield";
    static constexpr float kImpactRaise = 1;

    engine::SphereCollider* col = nullptr;
    engine::SequenceHandle corShield;  // the running shield

    // Takes its sphere; the shield starts down.
    void Awake() override;
    void SpawnSkill() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Sequence IEShield(float seconds);
    void ShieldOff();
};

}  // namespace game
