#pragma once
#include "engine/render/MeshRenderer.h"
#include "game/skills/SkillDamage.h"

namespace game {

// A thrown knife. Its first enemy contact ends its flight: the enemy takes one hit and the knife
// goes back to the pool. The knife is a trigger, so it never shoves the crowd; its trigger entry
// is that contact.
class Blade : public SkillDamage {
public:
    static constexpr float kStuckX = -0.36f;

    engine::MeshRenderer* meshRenderer = nullptr;

    void Awake() override;
    // Plays the throw sound and shows the glint.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* /*other*/) override {}

    void ColliderEnemy(EnemyBodyCollider* enemy) override;
};

}  // namespace game
