#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

class CameraFollowTarget;
class UICardReward;
class UIEndGame;

// The run's HUD. It owns the pause state and the time scale during a run, the level bar, the dash
// button with its cooldown, the boss bar, the wave banner, and the switch to the end-of-run
// screen and the revive offer. The character, the bosses and the panels drive it.
class UIGamePlay : public MonoSingleton<UIGamePlay> {
public:
    static constexpr float kDashCooldownDisplay = 3;
    static constexpr float kResumeDelay = 1;
    static constexpr float kWaveBannerTime = 4;
    static constexpr float kReviveDelay = 2;
    static constexpr float kVictoryWait = 10;
    static constexpr float kDefeatWait = 3;

    engine::GameObject* UIGameOver = nullptr;
    UIEndGame* UIEndGameScript = nullptr;
    engine::GameObject* UITreasure = nullptr;  // the chest screen, when the run has one
    engine::GameObject* UIRevive = nullptr;
    engine::GameObject* UICardRewardOb = nullptr;
    UICardReward* UICardRewardScript = nullptr;  // the one on UICardRewardOb when not set
    engine::GameObject* UIInGame = nullptr;
    engine::GameObject* TapToPlay = nullptr;  // shown while a pause waits for the player's touch
    engine::GameObject* UICoin = nullptr;
    engine::Text* cointTxt = nullptr;
    // The level panel; its "LevelSlider" image and "LevelTxt" text are found when the HUD is created.
    engine::GameObject* UILevelPlayer = nullptr;
    engine::Image* levelSlider = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* dashTimeTxt = nullptr;    // the dash cooldown digit
    engine::Image* DashBlockImg = nullptr;  // the dash button's draining overlay, filled
    // Rows of the selected skills and passives, one child per slot: the rows marked 1 are the
    // HUD's (skill slots with cooldown overlays), the rows marked 2 the card offer's.
    engine::Transform* SkillSlot1 = nullptr;
    engine::Transform* SkillSlot2 = nullptr;
    engine::Transform* PassiveSlot1 = nullptr;
    engine::Transform* PassiveSlot2 = nullptr;
    engine::GameObject* HPBoss = nullptr;
    engine::Image* HpBossImg = nullptr;
    engine::Text* nameBoss = nullptr;
    engine::GameObject* UIShowWave = nullptr;  // the wave banner; its text child holds the words
    std::vector<engine::GameObject*> UIObs;    // top-level panels, switched by name
    bool IsPause = false;
    bool gameOverStarted = false;                // the run's end sequence has begun
    CameraFollowTarget* cameraFollow = nullptr;  // the run's camera; the controller's when not set

    void Awake() override;
    // The dash cooldown digit, the Space key and the touch-to-continue hint.
    void Update() override;

    // ---- pause and resume ----
    void PauseGame();
    // Pauses and opens the level-up card offer with a fresh deal.
    void ShowCardReward();
    // Pauses and opens the settings panel in its in-run form.
    void SettingBtn();
    // Resume after 1 s of real time; a second request replaces a pending one.
    void ContinuesGame();
    // Resume at once (a touch on the joystick).
    void ContinuesGame2();
    // Leaves the run for the menu.
    void HomeBtn();
    bool resumePending() const;

    // ---- gauges ----
    // Bar fill currentExp / ExperienceNeed and "Lv " with the level.
    void UpdateLevelUI(float currentExp, int ExperienceNeed, int Level);
    // The character dashes (also the Space key).
    void DashBtn();
    // The dash cooldown: the digit shows and the overlay drains from full over 3 s.
    void DashDelayBtn();
    // The dash is ready again: the digit hides.
    void CanDash();
    // Shows or hides the boss bar with the name of the current map's final boss.
    void ShowUIBoss(bool IsShow);
    void UpdateHpBoss(float current, float max);
    // The wave banner reads `des`, a space and `i`, and hides after 4 s of game time.
    void ShowWave(int i, const std::string& des);

    // ---- end of the run ----
    // Starts the end of the run; only the first call of a run counts, so a death during the
    // victory's wait (or a victory after a death) cannot show the result, or pay, twice.
    void ShowGameOver(bool isVictory);
    engine::Sequence IEShowGameOver(bool isVictory);
    // The revive offer: the camera zooms in, after 2 s of game time the run pauses and the
    // revive screen opens.
    engine::Sequence IEShowUIRevive();
    // Shows every panel whose object name occurs inside `name` and hides the others.
    void ShowUI(const std::string& name);

    // ---- other ----
    // Asks for a rewarded video for a new deal of cards; with no video nothing changes.
    void RerollBtn();
    // Back to the start scene.
    void Reset();

    // The boss bar's name for a map: its final boss.
    static std::string BossName(int map);

private:
    engine::Sequence IEResume();
    engine::Sequence IEHideWave();
    void FindLevelParts();
    bool PanelOpen() const;
    CameraFollowTarget* RunCamera() const;
    UICardReward* CardReward();
    engine::SequenceHandle pendingResume_;
    engine::SequenceHandle pendingWaveHide_;
};

}  // namespace game
