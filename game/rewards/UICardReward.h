#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/CharacterBase.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

class CardItem;
class PassiveController;
class SkillController;
class SkillData;

// The level-up card offer. At the start of a run and after every level-up the run pauses and the
// panel deals three cards: a new skill or the next level of an owned one, a passive or its next
// level, or, when nothing can be drawn any more, a heal or gold. The pick is granted at once; the
// panel slides away and the character's level-up is applied as it closes. The run stays paused
// until the player touches the joystick.
class UICardReward : public engine::Component {
public:
    static constexpr int kCards = 3;
    static constexpr int kMaxOwned = 6;  // skills, and passives, one run can hold
    static constexpr int kMaxLevel = 5;
    static constexpr int kDistinctTries = 101;
    static constexpr int kMaxLevelAchievement = 0;  // the achievement kind of a level taken to the top
    static constexpr float kHealShare = 0.3f;
    static constexpr float kPressTime = 0.025f;
    static constexpr float kPressHold = 0.05f;
    static constexpr float kReleaseTime = 0.05f;
    static constexpr float kCloseDelay = 0.35f;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kSlideY = -3000;

    std::string SkillBg;  // card background sprites
    std::string PassiveBg;
    engine::Transform* Content = nullptr;  // the three cards, in child order
    game::SkillController* SkillController = nullptr;
    PassiveController* passiveController = nullptr;
    CharacterBase* characterBase = nullptr;
    SkillName currentSkill1 = SkillName::None;
    SkillName currentSkill2 = SkillName::None;
    PassiveName currentPassive1 = PassiveName::None;
    PassiveName currentPassive2 = PassiveName::None;
    engine::Image* HpImg = nullptr;
    engine::Text* HPtext = nullptr;
    // The level last chosen on a card for each skill and passive: the "current" values the card
    // texts build on. A chest's upgrades do not change them.
    std::map<SkillName, std::shared_ptr<Skill>> dictSkillCurrent;
    std::map<PassiveName, std::shared_ptr<Passive>> dictPassiveCurrent;
    engine::Transform* RerollBtn = nullptr;    // the paid reroll
    engine::Transform* FreeRollBtn = nullptr;  // with its "timeRemain" text
    int freeTime = 3;
    int coin = 300;
    float scaleValue = 0.5f;
    bool CanClick = true;

    // Binds the panel to the character and its loadout and passives.
    void Init(CharacterBase* character);

    // Shows the free reroll while any is left.
    void OnEnable() override;
    // Back to its resting place at once.
    void OnDisable() override;

    // Deals three cards (also the reroll).
    void SpawnCard();
    void UpdateHpImg();
    void FreeRerollBtn();

    SkillName GetRandomSkill();
    PassiveName GetRandomPassive();
    // A draw for a card position that differs from what the earlier cards of this deal show.
    SkillName GetSkillName(int position);
    PassiveName GetPassiveName(int position);
    void CreateItemSkill(SkillName name, int position);
    void CreateItemPassive(PassiveName name, int position);
    void CreateItemOther(int position);
    void SetSkillCard(SkillName name, CardItem* card);
    void SetPassieCard(PassiveName name, CardItem* card);

    // A tap on a card: ignored while the panel is closing.
    void OnCardClick(CardItem* card);
    // The card at a position, or null.
    CardItem* Card(int position) const;

    static std::string DescribleSkill(SkillName name, const Skill& current, int level);
    static std::string DescriblePassive(PassiveName name, float currentPercent, int level);
    static std::string GetSkillNameUI(SkillName name);
    static std::string GreenText(float value, bool green);


private:
    SkillData* Data() const;
    void ShowCard(CardItem* card);
    void AnimationClick(CardItem* card);
    void Grant(CardItem* card);
    void GrantSkill(CardItem* card);
    void GrantPassive(CardItem* card);
    void CountMaxLevel();
    engine::Sequence IEClose();
};

}  // namespace game
