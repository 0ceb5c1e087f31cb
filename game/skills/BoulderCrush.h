#pragma once
#include "engine/physics/Collider.h"
#include "game/skills/SkillDamage.h"

namespace game {

// One falling cask of the rain. Only its first contact counts: it bursts there, hurting the enemy
// it landed on (none when it hit the ground first), shakes the camera a little and is gone 0.2 s
// later.
class BoulderCrush : public SkillDamage {
public:
    static constexpr const char* kBurstFx = "Thung ruou no be";
    static constexpr float kRetireSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr float kShakeAmount = 0.2f;

    engine::Collider* col = nullptr;

    void Awake() override;
    // Makes the cask solid again.
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool Landed() const { return col && col->isTrigger(); }
};

}  // namespace game
