#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"

namespace game {

class Monk;

// On the Monk's model: the strike clip shows the staff's blow between "StartSkill1" and
// "EndSkill1"; the leap's clip shows the landing's shock wave between "StartSkill2" and
// "EndSkill2", and the end of the leap lets him walk again.
class AnimSkillMonk : public engine::Component {
public:
    static constexpr const char* kStartSkill1 = "StartSkill1";
    static constexpr const char* kEndSkill1 = "EndSkill1";
    static constexpr const char* kStartSkill2 = "StartSkill2";
    static constexpr const char* kEndSkill2 = "EndSkill2";

    engine::GameObject* skillOb1 = nullptr;  // the staff's blow
    engine::GameObject* skillOb2 = nullptr;  // the shock wave around him
    Monk* enemyBase = nullptr;
    engine::ParticleEffect* fx = nullptr;  // dust thrown up by the landing

    void Awake() override;

    void StartSkill1();
    void EndSkill1();
    void StartSkill2();
    void EndSkill2();
};

}  // namespace game
