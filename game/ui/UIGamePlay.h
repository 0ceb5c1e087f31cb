#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

class CameraFollowTarget;
class UICardReward;
class UIEndGame;

// The run's HUD. It owns the pause state and the time scale during a run and the switch to the
// end-of-run screen.
class UIGamePlay : public MonoSingleton<UIGamePlay> {
public:
    engine::GameObject* UIGameOver = nullptr;
    UIEndGame* UIEndGameScript = nullptr;
    engine::GameObject* UIInGame = nullptr;
    engine::GameObject* UICoin = nullptr;
    engine::Text* cointTxt = nullptr;
    engine::GameObject* HPBoss = nullptr;
    engine::Image* HpBossImg = nullptr;
    engine::Text* nameBoss = nullptr;
    std::vector<engine::GameObject*> UIObs;  // top-level panels, switched by name
    bool IsPause = false;
    engine::GameObject* UIRevive = nullptr;
    engine::GameObject* UICardRewardOb = nullptr;
    UICardReward* UICardRewardScript = nullptr;
    // The level panel; its "LevelSlider" image and "LevelTxt" text are found when the HUD is created.
    engine::GameObject* UILevelPlayer = nullptr;
    engine::Image* levelSlider = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* dashTimeTxt = nullptr;  // the dash cooldown digit
    engine::Image* DashBlockImg = nullptr;  // the dash button's draining overlay, filled
    CameraFollowTarget* cameraFollow = nullptr;  // the run's camera when not set: the controller's

    static constexpr float kDashCooldownDisplay = 3;

    void Awake() override;
    // The dash cooldown digit while it shows.
    void Update() override;

    void PauseGame();
    // Resume after 1 s of real time; a second request replaces a pending one.
    void ContinuesGame();
    // Resume at once (a touch on the joystick).
    void ContinuesGame2();

    // Pauses and opens the level-up card offer.
    void ShowCardReward();

    // Bar fill currentExp / ExperienceNeed and "Lv " with the level.
    void UpdateLevelUI(float currentExp, int ExperienceNeed, int Level);
    // The dash cooldown: the digit shows and the overlay drains from full over 3 s.
    void DashDelayBtn();
    // The dash is ready again: the digit hides.
    void CanDash();

    // The revive offer: the camera zooms in, after 2 s of game time the run pauses and the
    // revive screen opens.
    engine::Sequence IEShowUIRevive();

    void ShowUIBoss(bool IsShow);
    void ShowGameOver(bool isVictory);
    engine::Sequence IEShowGameOver(bool isVictory);
    // Shows every panel whose object name occurs inside `name` and hides the others.
    void ShowUI(const std::string& name);

    bool resumePending() const;

private:
    engine::Sequence IEResume();
    void FindLevelParts();
    CameraFollowTarget* RunCamera() const;
    engine::SequenceHandle pendingResume_;
};

}  // namespace game
