#pragma once
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class GroundWarning;

// The second mini-boss of the fields: always turned to the character, and every countdown spent
// with the character in reach it roots itself, swirls up straw and throws three cyclones.
class Scarecrow : public EnemyBase {
public:
    static constexpr float kCastSeconds = 0.9f;

    float attackRate = 0;
    std::vector<engine::ParticleEffect*> particleSystems;  // the swirl around it while it casts
    bool CanSkill = true;
    // One line per thrown cyclone, along the throw directions, shown as the cast begins.
    std::vector<GroundWarning*> warnings;

    void Start() override;
    void OnEnable() override;
    void BatchedPhysicsStep() override;

    // Also reachable from clip events: the cast.
    void Attack();
    engine::Sequence IESkillCyclone();

private:
    bool started_ = false;
};

}  // namespace game
