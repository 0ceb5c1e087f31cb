#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/sequence/Sequence.h"

namespace game {

// A rain of bombs: seven bombs thrown in from above the view, 0.8 s apart, each onto a fresh
// point 4 units around the character, each landing point marked on the ground as it falls.
class MuaBoom : public engine::Component {
public:
    static constexpr int kBombs = 7;
    static constexpr float kBombGap = 0.8f;
    static constexpr float kBombDamage = 20;
    static constexpr float kFallSeconds = 2;
    static constexpr int kAroundCharacter = 4;
    static const engine::Vec3 kStartFromCamera;  // where each bomb starts, from the camera rig

    const engine::Template* bom = nullptr;  // one falling bomb, an EnemySkillDamage

    void Start() override;

    void StartSkill();
    void Shoot(engine::GameObject* ob);
    engine::Sequence IESpawn();
};

}  // namespace game
