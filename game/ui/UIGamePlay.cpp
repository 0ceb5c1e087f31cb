#include "game/ui/UIGamePlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/ui/UIEndGame.h"

namespace game {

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
