#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/skills/SkillDamage.h"

namespace game {

// The thrown cask. Whatever it first touches (the ground or an enemy) sets it off: the cask
// disappears in a blast, its wide explosion sphere opens for 0.2 s, and every enemy the sphere
// touches in that time takes a hit, each contact with its own blast and shake.
class Barrel : public SkillDamage {
public:
    static constexpr const char* kBlastFx = "Thung ruou no";
    static constexpr float kExplosionWindow = 0.2f;
    static constexpr float kShakeSeconds = 0.2f;
    static constexpr float kShakeAmount = 0.7f;

    engine::SphereCollider* sphereCollider = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;  // the cask's look (all of its parts go with it)
    engine::Rigidbody* rb = nullptr;

    void Awake() override;
    // Closes the sphere, shows the cask, stops it.
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Whether the cask has gone off on this throw.
    bool Exploded() const { return exploded_; }

private:
    void ShowCask(bool on);
    bool exploded_ = false;
};

}  // namespace game
