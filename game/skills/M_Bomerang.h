#pragma once
#include <vector>

#include "game/skills/SkillBase.h"

namespace game {

class Bomerang;

// Boomerang: its boomerang children fly out in circles around the character and come back. A
// firing recalls those still out and throws the first `quantity` again.
class M_Bomerang : public SkillBase {
public:
    std::vector<Bomerang*> boomerangs;  // in child order

    // Collects the boomerangs and switches them off.
    void Awake() override;
    void SpawnSkill() override;
};

}  // namespace game
