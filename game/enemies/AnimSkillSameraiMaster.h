#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SamuraiMaster;
class SkillDuongChemDoc;

// On the Samurai Master's model: the strike clip shows the blade's cut between "StartSkill1" and
// "EndSkill1" (whose end releases him); the slash clip's "StartSkill2" sends the slash waves.
class AnimSkillSameraiMaster : public engine::Component {
public:
    static constexpr const char* kStartSkill1 = "StartSkill1";
    static constexpr const char* kEndSkill1 = "EndSkill1";
    static constexpr const char* kStartSkill2 = "StartSkill2";

    engine::GameObject* skillOb1 = nullptr;    // the blade's cut
    std::vector<SkillDuongChemDoc*> skillOb2;  // the slash waves
    SamuraiMaster* samuraiMaster = nullptr;
    engine::GameObject* fxTrail = nullptr;  // the sword's trail through the cut

    void Awake() override;

    void StartSkill1();
    void EndSkill1();
    void StartSkill2();
};

}  // namespace game
