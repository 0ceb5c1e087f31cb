#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

class CharacterBase;
class PassiveController;
class SkillController;
class SkillData;

// The treasure chest's reward panel. A chest pauses the run, plays the opening, then deals three
// cards, each an upgrade of a skill or passive the player already owns, or gold when nothing is
// left to upgrade. The covers spin for about a second; then "Claim" takes the first card and
// "Claim all" takes all three after a rewarded video. The run stays paused until the player
// touches the joystick.
class UITreasure : public MonoSingleton<UITreasure> {
public:
    static constexpr int kCards = 3;
    static constexpr int kMaxLevel = 5;
    static constexpr float kOpenSoundDelay = 0.2f;  // real seconds
    static constexpr float kOpenTime = 2.0f;        // real seconds after the sound
    static constexpr int kRollSteps = 20;
    static constexpr float kRollStep = 0.05f;  // real seconds per picture
    static constexpr int kRollPictures = 16;   // every skill picture but the bouncing ball's

    engine::Transform* Item1 = nullptr;
    engine::Transform* Item2 = nullptr;
    engine::Transform* Item3 = nullptr;
    engine::GameObject* ClaimOb = nullptr;
    engine::GameObject* ClaimAllOb = nullptr;
    game::SkillController* SkillController = nullptr;
    PassiveController* passiveController = nullptr;
    CharacterBase* characterBase = nullptr;
    std::vector<SkillName> skillNameAvailables;
    std::vector<PassiveName> passiveNameAvailables;
    std::array<SkillName, kCards> skillNameNext{SkillName::None, SkillName::None, SkillName::None};
    std::array<PassiveName, kCards> passiveNameNext{PassiveName::None, PassiveName::None, PassiveName::None};
    engine::GameObject* UITreasureAnim = nullptr;
    std::array<bool, kCards> cardIsSkill{true, true, true};
    int coinReward = 300;

    // The panel (the HUD's treasure object) hides the claim buttons whenever it opens.
    void OnEnable() override;
    // Finds the character's loadout through the run controller when not set.
    void Start() override;

    // A chest was picked up: pause, play the opening, deal.
    void OpenTreasure();
    engine::Sequence IEOpenTreasure();

    SkillName GetRandomSkill();
    PassiveName GetRandomPassive();
    void GetTreasure();
    void CreateSkillItem(int index, SkillName name);
    void CreatePassiveItem(int index, PassiveName name);
    void SetCard(PassiveName name, engine::Transform* card, const Passive& passive);

    void ClaimBtn();
    void ClaimAllBtn();
    void ClaimAll();
    void ClaimSkillCard(SkillName name);
    void ClaimPassiveCard(PassiveName name);

    engine::Transform* Item(int index) const;
    bool IsRolling() const;

private:
    SkillData* Data() const;
    void FindLoadout();
    void SetGoldCard(engine::Transform* card);
    void SetCardParts(engine::Transform* card, const std::string& name, const std::string& level,
                      const std::string& sprite);
    void StartRolls();
    void Grant(int index);
    void ClosePanel();
    void ShowButtons(bool on);
    engine::Sequence IERoll(int index);
    std::array<engine::SequenceHandle, kCards> rolls_;
    std::array<bool, kCards> rolling_{false, false, false};
    uint32_t rollSeed_ = 12345;  // the covers' pictures: looks only, kept off the game's generator
};

}  // namespace game
