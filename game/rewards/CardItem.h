#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

class UICardReward;

// One card of the level-up offer: its parts, found by their names when it is created, and what
// it offers in the deal on show. A tap hands it to the offer.
class CardItem : public engine::Component {
public:
    enum class Kind { Skill, Passive, Heal, Gold };

    engine::Image* background = nullptr;  // the card's own image
    engine::Button* button = nullptr;
    engine::GameObject* DisableImg = nullptr;
    engine::GameObject* New = nullptr;
    engine::GameObject* NewBlueImg = nullptr;
    engine::GameObject* NewRedImg = nullptr;
    engine::GameObject* Level = nullptr;
    engine::Text* LevelBlueTxt = nullptr;
    engine::Text* LevelYellowTxt = nullptr;
    engine::Text* DescribleTxt = nullptr;
    engine::Text* NameTxt = nullptr;
    engine::Image* AvatarImg = nullptr;

    // The offer on show.
    Kind kind = Kind::Heal;
    SkillName skill = SkillName::None;
    PassiveName passive = PassiveName::None;
    SkillRef skillRecord;      // the level a skill card grants
    PassiveRef passiveRecord;  // the level a passive card grants

    UICardReward* offer = nullptr;  // the panel above it when not set

    void Awake() override;
    void OnDestroy() override;

    void OnClick();

private:
    int listener_ = 0;
};

}  // namespace game
