/*
 * Drives the in-game screen: pause and resume, gauges, wave banner, and the revive and game-over
 * sequences. PauseGame sets IsPause and stops game time; ContinuesGame undoes this after a
 * real-time delay and ContinuesGame2 at once. Update polls the dash key and shows the touch prompt
 * while the run is paused with no panel open. A run ends through ShowGameOver, whose coroutine
 * waits, clears the pool, refreshes the reached level and then opens the result screen.
 */
#include "game/ui/UIGamePlay.h"

#include "engine/ui/ImageTweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/rewards/UICardReward.h"
#include "game/services/Analytics.h"
#include "game/services/ApplovinBridge.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIMenu.h"

namespace game {

void UIGamePlay::Awake() {
    MonoSingleton<UIGamePlay>::Awake();
    FindLevelParts();
}

void UIGamePlay::FindLevelParts() {
    if (!UILevelPlayer) return;
    // Parts already set are kept, and one that was not found is looked for again on the next call,
    // which UpdateLevelUI makes each time.
    if (!levelSlider)
        if (engine::Transform* t = UILevelPlayer->transform.Find("LevelSlider"))
            levelSlider = t->gameObject->GetComponent<engine::Image>();
    if (!levelTxt)
        if (engine::Transform* t = UILevelPlayer->transform.Find("LevelTxt"))
            levelTxt = t->gameObject->GetComponent<engine::Text>();
}

CameraFollowTarget* UIGamePlay::RunCamera() const {
    // A camera assigned here takes precedence over the controller's main camera.
    if (cameraFollow) return cameraFollow;
    GameController* gc = GameController::Instance();
    return gc ? gc->mainCamera : nullptr;
}

UICardReward* UIGamePlay::CardReward() {
    // The component is looked up on first use and then kept.
    if (!UICardRewardScript && UICardRewardOb)
        UICardRewardScript = UICardRewardOb->GetComponent<UICardReward>();
    return UICardRewardScript;
}

bool UIGamePlay::PanelOpen() const {
    auto open = [](const engine::GameObject* panel) { return panel && panel->activeInHierarchy(); };
    if (open(UICardRewardOb) || open(UIRevive) || open(UITreasure) || open(UIGameOver)) return true;
    const UIMenu* menu = UIMenu::CachedInstance();
    return menu && open(menu->UISettingOb);
}

void UIGamePlay::Update() {
    // Fill times cooldown gives the seconds left. Adding 1 before the cut to an integer shows 1.4
    // s as 2 and keeps the last second at 1 instead of 0.
    if (dashTimeTxt && DashBlockImg && dashTimeTxt->gameObject->activeInHierarchy())
        dashTimeTxt->text =
            std::to_string(static_cast<int>(DashBlockImg->fillAmount * kDashCooldownDisplay + 1));
    if (engine::Input::Get(engine()).GetKeyDown(engine::Key::Space)) DashBtn();
    if (TapToPlay) {
        // After a card or a chest the run waits, paused, for the player's touch on the stick.
        bool show = IsPause && !PanelOpen();
        if (TapToPlay->activeSelf() != show) TapToPlay->SetActive(show);
    }
}

// ---- pause and resume ----

void UIGamePlay::PauseGame() {
    IsPause = true;
    // A scale of 0 halts waits and tweens on game time, so whatever must go on during a pause has
    // to use real time.
    engine().time.timeScale = 0;
}

void UIGamePlay::ShowCardReward() {
    PauseGame();
    if (UICardRewardOb) UICardRewardOb->SetActive(true);
    if (UICardReward* cards = CardReward()) {
        cards->SpawnCard();
        cards->UpdateHpImg();
    }
}

void UIGamePlay::SettingBtn() {
    PauseGame();
    if (UIMenu* menu = UIMenu::Instance()) menu->ShowUISetting(true);
}

void UIGamePlay::ContinuesGame() {
    // IsPause is cleared at once while the time scale stays 0 until the delay is over, so a second
    // call returns here and does not restart the delay.
    if (!IsPause) return;
    IsPause = false;
    StopCoroutine(pendingResume_);
    pendingResume_ = StartCoroutine(IEResume());
}

engine::Sequence UIGamePlay::IEResume() {
    // Time is still stopped at this point, so a wait on game time would never end.
    co_await engine::WaitForSecondsRealtime(kResumeDelay);
    engine().time.timeScale = 1;
}

void UIGamePlay::ContinuesGame2() {
    if (!IsPause) return;
    IsPause = false;
    // A delayed resume that is still waiting is dropped, since time starts again right here.
    StopCoroutine(pendingResume_);
    pendingResume_ = {};
    engine().time.timeScale = 1;
}

bool UIGamePlay::resumePending() const {
    // True between ContinuesGame and the return of the time scale to 1, a span in which IsPause
    // already reads false.
    return engine().sequences.IsRunning(pendingResume_);
}

void UIGamePlay::HomeBtn() {
    if (UIMenu* menu = UIMenu::Instance()) menu->HomeBtn();
}

// ---- gauges ----

void UIGamePlay::UpdateLevelUI(float currentExp, int ExperienceNeed, int Level) {
    FindLevelParts();
    // A need of 0 leaves the bar as it was and avoids the division; 30 of 120 fills it to 0.25.
    if (levelSlider && ExperienceNeed != 0)
        levelSlider->SetFillAmount(currentExp / static_cast<float>(ExperienceNeed));
    if (levelTxt) levelTxt->text = "Lv " + std::to_string(Level);
}

void UIGamePlay::DashBtn() {
    GameController* gc = GameController::Instance();
    if (gc && gc->characterBase) gc->characterBase->Dash();
}

void UIGamePlay::DashDelayBtn() {
    if (dashTimeTxt) dashTimeTxt->gameObject->SetActive(true);
    if (!DashBlockImg) return;
    // An earlier countdown is killed first, or two tweens would set the same fill.
    engine::Tweens::Kill(DashBlockImg);
    DashBlockImg->SetFillAmount(1);
    // The fall is linear so that the fill stays proportional to the time left, which Update turns
    // back into seconds.
    engine::ImageTweens::FillAmount(DashBlockImg, 0, kDashCooldownDisplay)->SetEase(engine::Ease::Linear);
}

void UIGamePlay::CanDash() {
    if (dashTimeTxt) dashTimeTxt->gameObject->SetActive(false);
}

std::string UIGamePlay::BossName(int map) {
    switch (map) {
        case 1:
            return "Chicken Man";
        case 2:
            return "Spear Man";
        case 3:
            return "Ninja Master";
        default:
            return "";
    }
}

void UIGamePlay::ShowUIBoss(bool IsShow) {
    if (HPBoss) HPBoss->SetActive(IsShow);
    if (!nameBoss) return;
    GameManager* gm = GameManager::Instance();
    nameBoss->text = BossName(gm ? gm->currentMap : 1);
}

void UIGamePlay::UpdateHpBoss(float current, float max) {
    // With a max of 0 the bar keeps its last fill; 150 of 600 gives 0.25.
    if (HpBossImg && max != 0) HpBossImg->SetFillAmount(current / max);
}

void UIGamePlay::ShowWave(int i, const std::string& des) {
    const std::string words = des + " " + std::to_string(i);
    // The banner is the timeline's announcement; the log keeps it for runs without a screen.
    engine::Log::Info(words + " starts");
    if (!UIShowWave) return;
    if (auto* text = UIShowWave->GetComponentInChildren<engine::Text>(true)) text->text = words;
    // Shown afresh, so a banner still up drops in again with its new words.
    UIShowWave->SetActive(false);
    UIShowWave->SetActive(true);
    // The timer of an earlier banner is stopped, or it would hide the new one too soon.
    StopCoroutine(pendingWaveHide_);
    pendingWaveHide_ = StartCoroutine(IEHideWave());
}

engine::Sequence UIGamePlay::IEHideWave() {
    co_await engine::WaitForSeconds(kWaveBannerTime);
    if (UIShowWave) UIShowWave->SetActive(false);
}

// ---- end of the run ----

void UIGamePlay::ShowGameOver(bool isVictory) {
    // Only the first call gets through while the flag is set, so a defeat reported after a victory
    // cannot start a second ending.
    if (gameOverStarted) return;
    gameOverStarted = true;
    StartCoroutine(IEShowGameOver(isVictory));
}

engine::Sequence UIGamePlay::IEShowGameOver(bool isVictory) {
    engine::Log::Info("Show Game Over");
    float wait;
    if (isVictory) {
        if (TimeController* tc = TimeController::Instance()) tc->ShowGoldenTime();
        wait = kVictoryWait;
    } else {
        if (CameraFollowTarget* cam = RunCamera()) cam->ZoomIn(true);
        wait = kDefeatWait;
    }
    ShowUIBoss(false);
    // Set before the wait, so code that reads the state sees the run as over while the wait is
    // still going on.
    GameManager::gameState = GameState::GameOver;
    // Real time: during a victory's wait the game runs on so the last coins can be collected.
    co_await engine::WaitForSecondsRealtime(wait);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->OffAllObject();
    // This has to come before ShowEndGame, which reads LevelReach for its counters.
    if (GameController* gc = GameController::Instance(); gc && gc->inGameData)
        gc->inGameData->UpdateLevelReach();
    if (UIGameOver) UIGameOver->SetActive(true);
    if (UIEndGameScript) UIEndGameScript->ShowEndGame(isVictory);
    ShowUI("UIEndGame");
}

engine::Sequence UIGamePlay::IEShowUIRevive() {
    if (CameraFollowTarget* cam = RunCamera()) cam->ZoomIn(true);
    // This wait is on game time, so it must come before PauseGame, which would halt it.
    co_await engine::WaitForSeconds(kReviveDelay);
    PauseGame();
    if (UIRevive) UIRevive->SetActive(true);
}

void UIGamePlay::ShowUI(const std::string& name) {
    // The test looks for the panel's name inside the given string, not the reverse: "UIEndGame"
    // switches on panels named "UIEndGame" or "EndGame" and switches off those whose names do not
    // occur in it.
    for (engine::GameObject* panel : UIObs)
        if (panel) panel->SetActive(name.find(panel->name) != std::string::npos);
}

// ---- other ----

void UIGamePlay::RerollBtn() {
    Analytics::LogEvent("Reroll_Skill");
    ApplovinBridge* ads = ApplovinBridge::instance;
    if (!ads) return;
    // The callback can run after this object is gone, so it holds a Ref and asks it for the object
    // again instead of keeping a raw pointer.
    engine::Ref<UIGamePlay> self(this);
    ads->ShowRewarAdsApplovin(
        [self] {
            if (UIGamePlay* hud = self.Get())
                if (UICardReward* cards = hud->CardReward()) cards->SpawnCard();
        },
        [] {});
}

void UIGamePlay::Reset() {
    engine().scenes.LoadSceneAsync(0, engine::LoadSceneMode::Single);
}

}  // namespace game
