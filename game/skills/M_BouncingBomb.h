#pragma once
#include "game/skills/SkillBase.h"

namespace game {

// Rolling Bomb: its one bomb (SkillOb) is set rolling from the character and blows up after its
// fuse.
class M_BouncingBomb : public SkillBase {
public:
    void SpawnSkill() override;
};

}  // namespace game
