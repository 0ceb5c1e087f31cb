#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/skills/Skill.h"

namespace game {

class UIAnimCoin;

// The result screen opened at the end of a run: the headline, the run's counters, the skills and
// passives the character held, the gold payout, and the ways on (next map, retry, home).
class UIEndGame : public engine::Component {
public:
    static constexpr int kMaxLevel = 5;
    static constexpr float kKillCountSeconds = 1;
    static constexpr float kLevelCountSeconds = 0.4f;
    static constexpr float kGoldCountSeconds = 0.4f;

    engine::Transform* ResultContent =
        nullptr;                            // "TotalKillTxt", "LevelReachTxt", "GoldEarnTxt", "TotalTimeTxt"
    engine::Transform* SkillsOb = nullptr;  // one icon per skill, each with "Lv" > "lvTxt"
    engine::Transform* PassivesOb = nullptr;
    engine::GameObject* NextObBtn = nullptr;
    engine::GameObject* ResetObBtn = nullptr;
    engine::Text* title = nullptr;
    UIAnimCoin* animCoin = nullptr;  // the coin burst from the gold line to the menu's gold

    std::vector<SkillRef> skills;
    std::vector<PassiveRef> passives;
    bool isVictory = false;
    bool IsVictory() const { return isVictory; }

    // Set once the screen has been opened, with the result it was opened with.
    bool shown = false;
    bool isWin = false;

    void ShowEndGame(bool win);
    void ShowVictoryBtn();
    void EndGame();
    void SetResult();
    void ShowSkill();
    void ShowPassive();

    void NextBtn();
    void ResetBtn();
    void HomeBtn();

    // The text at `name` under ResultContent, or null.
    engine::Text* ResultText(const char* name) const;
};

}  // namespace game
