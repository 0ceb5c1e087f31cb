#pragma once
#include <vector>

#include "engine/sequence/Sequence.h"
#include "game/skills/SkillBase.h"

namespace game {

// Rock Shield: `quantity` rocks circle the character one unit out, the ring turning once a second.
// The rocks never fire; the cooldown is the time a broken rock needs to come back.
class M_Rock : public SkillBase {
public:
    static constexpr float kSpinSeconds = 1;  // one turn

    std::vector<engine::Transform*> Rocks;  // in child order

    // Collects the rocks and switches them off.
    void Awake() override;
    // Starts the spin and readies the rocks already out.
    void Start() override;
    // Lays `quantity` rocks out evenly on the ring and switches them on, with the level's damage.
    void UpdateLevel(SkillRef skill) override;
    // A rock broke: the others are readied again, and the broken one returns after the cooldown.
    void Reborn(engine::Transform* rock);

    engine::Sequence IEReborn(engine::Transform* rock);
};

}  // namespace game
