#pragma once
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// The Bomber's thrown bomb. It hurts the character's body on touch like any attack object, and
// blows up where it meets the ground or the character's pickup sphere. The blast itself reaches
// a body standing on the landing disc, so a bomb dropped on the character is not harmless just
// because it met the pickup sphere first; stepping off the disc is what dodges it.
class BomberSkill : public EnemySkillDamage {
public:
    static constexpr int kGroundLayer = 6;
    static constexpr int kPickupSphereLayer = 9;
    static constexpr float kBlastRadius = 1.5f;  // on the ground plane, as the landing disc shows
    static constexpr float kLifetime = 3;        // a bomb that lands on nothing still goes off

    bool isThrown = false;  // the bomb in the hand is the same object, and never goes off

    void OnEnable() override;
    // A thrown copy is done with once it is switched off: it goes, so a long fight leaves no
    // pile of spent bombs behind.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void Explode();

private:
    engine::Sequence IEFuse();
};

}  // namespace game
