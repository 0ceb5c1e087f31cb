#include "game/ui/UIGamePlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/rewards/UICardReward.h"
#include "game/ui/UIEndGame.h"

namespace game {

void UIGamePlay::Awake() {
    MonoSingleton<UIGamePlay>::Awake();
    FindLevelParts();
}

void UIGamePlay::FindLevelParts() {
    if (!UILevelPlayer) return;
    if (!levelSlider)
        if (engine::Transform* t = UILevelPlayer->transform.Find("LevelSlider")) levelSlider = t->gameObject->GetComponent<engine::Image>();
    if (!levelTxt)
        if (engine::Transform* t = UILevelPlayer->transform.Find("LevelTxt")) levelTxt = t->gameObject->GetComponent<engine::Text>();
}

CameraFollowTarget* UIGamePlay::RunCamera() const {
    if (cameraFollow) return cameraFollow;
    GameController* gc = GameController::Instance();
    return gc ? gc->mainCamera : nullptr;
}

void UIGamePlay::Update() {
    if (dashTimeTxt && DashBlockImg && dashTimeTxt->gameObject->activeInHierarchy())
        dashTimeTxt->text = std::to_string(static_cast<int>(DashBlockImg->fillAmount * kDashCooldownDisplay + 1));
}

void UIGamePlay::ShowCardReward() {
    PauseGame();
    if (UICardRewardOb) UICardRewardOb->SetActive(true);
    // The offer deals its cards (SpawnCard) and refreshes its health picture once the card
    // rules are in; the pick then calls CharacterBase::UpLevel.
}

void UIGamePlay::UpdateLevelUI(float currentExp, int ExperienceNeed, int Level) {
    FindLevelParts();
    if (levelSlider && ExperienceNeed != 0) levelSlider->SetFillAmount(currentExp / static_cast<float>(ExperienceNeed));
    if (levelTxt) levelTxt->text = "Lv " + std::to_string(Level);
}

void UIGamePlay::DashDelayBtn() {
    if (dashTimeTxt) dashTimeTxt->gameObject->SetActive(true);
    if (!DashBlockImg) return;
    DashBlockImg->SetFillAmount(1);
    engine::Tweens::FillAmount(DashBlockImg, 0, kDashCooldownDisplay)->SetEase(engine::Ease::Linear);
}

void UIGamePlay::CanDash() {
    if (dashTimeTxt) dashTimeTxt->gameObject->SetActive(false);
}

engine::Sequence UIGamePlay::IEShowUIRevive() {
    if (CameraFollowTarget* cam = RunCamera()) cam->ZoomIn(true);
    co_await engine::WaitForSeconds(2.0f);
    IsPause = true;
    engine().time.timeScale = 0;
    if (UIRevive) UIRevive->SetActive(true);
}

void UIGamePlay::PauseGame() {
    IsPause = true;
    engine().time.timeScale = 0;
}

void UIGamePlay::ContinuesGame() {
    if (!IsPause) return;
    IsPause = false;
    StopCoroutine(pendingResume_);
    pendingResume_ = StartCoroutine(IEResume());
}

engine::Sequence UIGamePlay::IEResume() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    engine().time.timeScale = 1;
}

void UIGamePlay::ContinuesGame2() {
    if (!IsPause) return;
    IsPause = false;
    StopCoroutine(pendingResume_);
    pendingResume_ = {};
    engine().time.timeScale = 1;
}

bool UIGamePlay::resumePending() const { return engine().sequences.IsRunning(pendingResume_); }

void UIGamePlay::ShowUIBoss(bool IsShow) {
    if (HPBoss) HPBoss->SetActive(IsShow);
    if (!nameBoss) return;
    int map = GameManager::Instance() ? GameManager::Instance()->currentMap : 1;
    nameBoss->text = map == 1 ? "Chicken Man" : map == 2 ? "Spear Man" : map == 3 ? "Ninja Master" : "";
}

void UIGamePlay::ShowGameOver(bool isVictory) { StartCoroutine(IEShowGameOver(isVictory)); }

engine::Sequence UIGamePlay::IEShowGameOver(bool isVictory) {
    engine::Log::Info("Show Game Over");
    float wait;
    if (isVictory) {
        if (TimeController* tc = TimeController::Instance()) tc->ShowGoldenTime();
        wait = 10;
    } else {
        GameController* gc = GameController::Instance();
        if (gc && gc->mainCamera) gc->mainCamera->ZoomIn(true);
        wait = 3;
    }
    ShowUIBoss(false);
    GameManager::gameState = GameState::GameOver;
    // Real time: during a victory's wait the game runs on so the last coins can be collected.
    co_await engine::WaitForSecondsRealtime(wait);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->OffAllObject();
    if (GameController* gc = GameController::Instance(); gc && gc->inGameData) gc->inGameData->UpdateLevelReach();
    if (UIGameOver) UIGameOver->SetActive(true);
    if (UIEndGameScript) UIEndGameScript->ShowEndGame(isVictory);
    ShowUI("UIEndGame");
}

void UIGamePlay::ShowUI(const std::string& name) {
    for (engine::GameObject* panel : UIObs)
        if (panel) panel->SetActive(name.find(panel->name) != std::string::npos);
}

}  // namespace game
