/*
 * Drives the menu and run scenes through the fixture and checks what their shared controllers hold
 * afterwards: profile, map choice, gold, pause, timeline, countdowns, end panels and run counters.
 * Each test loads its scene before it reads an Instance() pointer, since those objects belong to
 * the loaded scene. Waits are tested from both sides, with one check shortly before the due time
 * and one shortly after. A pause shows as a timeScale of 0, which stops the timeline but not the
 * waits that run on real time.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/meta/SaveSystem.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UISetting.h"
#include "support/GameFixture.h"

using namespace game;
using testsupport::GameFixture;

class RunControllerTest : public GameFixture {};

TEST_F(RunControllerTest, MenuStartLoadsCompletesAndSavesTheProfile) {
    // The capture has to exist before LoadMenu, because the message it looks for is written during
    // loading.
    engine::LogCapture log;
    LoadMenu();
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(log.Contains("Save file not found in "));
    EXPECT_TRUE(engine::Storage::Exists(SaveSystem::SavePath()));
    EXPECT_EQ(gm->playerData.maps.size(), 4u);
    EXPECT_EQ(gm->currentMap, 1);
    EXPECT_EQ(GameManager::gameState, GameState::Menu);
}

TEST_F(RunControllerTest, MapSelectionStaysWithinOneToFour) {
    LoadMenu();
    GameManager* gm = GameManager::Instance();
    gm->SetMap(4);
    // Both ends hold instead of wrapping round: 4 stays 4 on the way up, and 1 stays 1 on the way
    // down.
    gm->NextMap();
    EXPECT_EQ(gm->currentMap, 4);
    gm->SetMap(1);
    gm->PrevMap();
    EXPECT_EQ(gm->currentMap, 1);
    gm->NextMap();
    EXPECT_EQ(gm->currentMap, 2);
}

TEST_F(RunControllerTest, GoldChangesSaveAndCountTheMenuTextUp) {
    LoadMenu();
    GameManager* gm = GameManager::Instance();
    gm->UpdateCoin(250);
    // Reads the profile back through SaveSystem, so UpdateCoin must have saved it without a
    // separate save call.
    EXPECT_EQ(SaveSystem::LoadPlayer().Coin, 250);
    engine::Text* text = UIMenu::Instance()->coinTxt;
    // At 0.25 s the text must lie strictly between 0 and 250, which rules out a jump straight to
    // the end value; at 0.75 s in all it has arrived.
    Seconds(0.25);
    int mid = std::stoi(text->text);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 250);
    Seconds(0.5);
    EXPECT_EQ(text->text, "250");
    // 250 - 1000 would be -750, but the balance stops at 0.
    gm->UpdateCoin(-1000);
    EXPECT_EQ(gm->playerData.Coin, 0);
}

TEST_F(RunControllerTest, VibrationFollowsTheSetting) {
    LoadMenu();
    // Zeroes the counters so that the counts below come from this test's calls alone.
    engine::Device::ResetCounters();
    UISetting::IsVibrationOff = true;
    GameManager::Instance()->VibrationOn();
    EXPECT_EQ(engine::Device::vibrationCount(), 0);
    UISetting::IsVibrationOff = false;
    GameManager::Instance()->VibrationOn();
    EXPECT_EQ(engine::Device::vibrationCount(), 1);
    EXPECT_EQ(engine::Device::lastVibrationMs(), 100);
}

TEST_F(RunControllerTest, RunSceneWiresItsPieces) {
    LoadRun();
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    EXPECT_FLOAT_EQ(gc->gravity, -15.0f);
    // The camera object is off when the scene loads and stays so until EnableCamera.
    EXPECT_FALSE(gc->mainCamera->gameObject->activeSelf());
    gc->EnableCamera();
    EXPECT_TRUE(gc->mainCamera->gameObject->activeSelf());
    gc->ShakeCamera(0.3f, 0.5f);
    EXPECT_FLOAT_EQ(gc->mainCamera->shakeDuration, 0.3f);
    EXPECT_FLOAT_EQ(gc->mainCamera->shakeAmount, 0.5f);
    EXPECT_FLOAT_EQ(TimeController::Instance()->TotalTime, 720.0f);
    Seconds(0.6);
    EXPECT_EQ(UIGamePlay::Instance()->cointTxt->text, "0");
}

TEST_F(RunControllerTest, PauseFreezesTheTimelineAndBothResumes) {
    LoadRun();
    auto* hud = UIGamePlay::Instance();
    auto* tc = TimeController::Instance();
    Seconds(1);
    float before = tc->currentTime;
    // The timeline counts seconds, and 0.05 leaves room for frame steps.
    EXPECT_NEAR(before, 1.0f, 0.05f);
    hud->PauseGame();
    EXPECT_TRUE(hud->IsPause);
    Seconds(5);
    EXPECT_FLOAT_EQ(tc->currentTime, before);
    // The bar shows the elapsed share of the 720 s run, so one second fills about 0.0014 of it.
    EXPECT_NEAR(tc->TimeLineImg->fillAmount, before / 720.0f, 1e-6);

    // The delayed resume waits 1 s of real time; a second request replaces the first.
    hud->ContinuesGame();
    EXPECT_FALSE(hud->IsPause);
    Seconds(0.5);
    hud->PauseGame();
    hud->ContinuesGame();
    Seconds(0.9);
    // This is 1.4 s after the first request but only 0.9 s after the second, so a scale still at 0
    // proves the first wait was dropped. Another 0.2 s brings the second to 1.1 s, past its delay.
    EXPECT_EQ(e.time.timeScale, 0);
    Seconds(0.2);
    EXPECT_EQ(e.time.timeScale, 1);

    // The immediate resume also cancels a pending delayed one.
    hud->PauseGame();
    hud->ContinuesGame();
    hud->PauseGame();
    hud->ContinuesGame2();
    EXPECT_EQ(e.time.timeScale, 1);
    EXPECT_FALSE(hud->resumePending());

    // Neither does anything while the game is not paused.
    e.time.timeScale = 0.5f;
    // The scale of 0.5 is a marker: a resume that acted would change it to 1. Stepping 1.5 s
    // outlasts the 1 s delay, so a late resume would be caught too.
    hud->ContinuesGame2();
    hud->ContinuesGame();
    Seconds(1.5);
    EXPECT_EQ(e.time.timeScale, 0.5f);
}

TEST_F(RunControllerTest, BossWaveFreezesTheBarAndTheCountdownShowsFourToOne) {
    LoadRun();
    auto* tc = TimeController::Instance();
    Seconds(2);
    // While TimeCount is true, currentTime stands still; setting it back to false lets the
    // timeline run on from the same value.
    tc->TimeCount = true;
    float frozen = tc->currentTime;
    tc->ShowBossTime();
    EXPECT_FALSE(tc->TimeLineObj->activeSelf());
    EXPECT_TRUE(tc->WarningOb->activeSelf());
    EXPECT_EQ(tc->GoldenTimeTxt->text, "4");
    std::vector<std::string> shown{tc->GoldenTimeTxt->text};
    // The limit of 240 steps of 1/60 s ends the loop after 4 s even if IsBossTime never clears.
    // The text is recorded only when it changes and only while the boss time lasts, so whatever it
    // holds afterwards does not count.
    for (int i = 0; i < 240 && tc->IsBossTime; ++i) {
        e.Step(1.0f / 60);
        if (tc->IsBossTime && shown.back() != tc->GoldenTimeTxt->text) shown.push_back(tc->GoldenTimeTxt->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_FALSE(tc->WarningOb->activeSelf());
    EXPECT_FALSE(tc->GoldenTimeTxt->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(tc->currentTime, frozen);
    tc->TimeCount = false;
    Seconds(1);
    EXPECT_NEAR(tc->currentTime, frozen + 1, 0.05f);
}

TEST_F(RunControllerTest, VictoryWaitsTenRealSecondsWithGoldenTime) {
    LoadRun();
    auto* hud = UIGamePlay::Instance();
    auto* tc = TimeController::Instance();
    auto* gc = GameController::Instance();
    // A recognisable level, to be found again in levelReach once the end panel has opened.
    gc->characterBase->Level = 12;
    // A child of the pool parent plays the part of a spawned enemy. It must survive the wait and
    // be switched off only when the panel opens.
    auto* pooled = e.CreateGameObject("Enemy", ObjectPool::Instance()->poolParent);
    engine::LogCapture log;
    hud->ShowGameOver(true);
    EXPECT_TRUE(log.Contains("Show Game Over"));
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    EXPECT_TRUE(tc->IsGoldenTime);
    e.time.timeScale = 0;  // the wait is real time: it runs through a pause too
    Seconds(9.9);
    EXPECT_FALSE(hud->UIGameOver->activeSelf());
    EXPECT_TRUE(pooled->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(hud->UIGameOver->activeSelf());
    EXPECT_TRUE(hud->UIEndGameScript->shown);
    EXPECT_TRUE(hud->UIEndGameScript->isWin);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_EQ(gc->inGameData->levelReach, 12);
    EXPECT_FALSE(hud->UIInGame->activeSelf());
}

TEST_F(RunControllerTest, DefeatZoomsInAndWaitsThreeSeconds) {
    LoadRun();
    auto* hud = UIGamePlay::Instance();
    auto* gc = GameController::Instance();
    // The boss bar is switched on first, so that finding it off afterwards is the work of
    // ShowGameOver.
    hud->HPBoss->SetActive(true);
    hud->ShowGameOver(false);
    EXPECT_TRUE(gc->mainCamera->IsZoomIn);
    EXPECT_TRUE(gc->mainCamera->isDie);
    EXPECT_FALSE(hud->HPBoss->activeSelf());
    // 2.9 s and then 3.1 s put one check on each side of the three-second wait.
    Seconds(2.9);
    EXPECT_FALSE(hud->UIGameOver->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(hud->UIGameOver->activeSelf());
    EXPECT_FALSE(hud->UIEndGameScript->isWin);
}

TEST_F(RunControllerTest, GoldenTimeCountsDownAndResets) {
    LoadRun();
    auto* tc = TimeController::Instance();
    tc->ShowGoldenTime();
    Seconds(5);
    // Half of the ten seconds are gone and the text reads 4, so the number shown is not the
    // remainder rounded up.
    EXPECT_EQ(tc->GoldenTimeTxt->text, "4");
    Seconds(5.1);
    EXPECT_FALSE(tc->IsGoldenTime);
    // After 10.1 s the counter is back at its full 10, ready for the next golden time.
    EXPECT_FLOAT_EQ(tc->goldenTime, 10);
    EXPECT_FALSE(tc->GoldenTimeTxt->gameObject->activeSelf());
}

TEST_F(RunControllerTest, ShowUIShowsOnlyPanelsNamedInTheText) {
    LoadRun();
    auto* hud = UIGamePlay::Instance();
    hud->ShowUI("UIEndGame");
    // Comparing both ways catches a named panel that stays hidden as well as another panel left
    // visible.
    for (auto* panel : hud->UIObs) EXPECT_EQ(panel->activeSelf(), panel->name == "UIEndGame") << panel->name;
    hud->ShowUIBoss(true);
    EXPECT_EQ(hud->nameBoss->text, "Chicken Man");
    GameManager::Instance()->SetMap(2);
    hud->ShowUIBoss(true);
    EXPECT_EQ(hud->nameBoss->text, "Spear Man");
    // Map 4 has no boss name here, and the label must be emptied so that the name from map 2 does
    // not linger.
    GameManager::Instance()->SetMap(4);
    hud->ShowUIBoss(true);
    EXPECT_EQ(hud->nameBoss->text, "");
}

TEST_F(RunControllerTest, RunCountersStartAtZeroWithEachRun) {
    LoadRun();
    auto* data = GameController::Instance()->inGameData;
    // The Ref turns false once its object is destroyed, so it can still be asked after the unload,
    // when the raw pointer must no longer be used.
    engine::Ref<InGameData> old(data);
    data->UpdateKilled();
    data->UpdateGoldEarn(30);
    EXPECT_EQ(data->TotalKilled(), 1);
    EXPECT_EQ(data->GoldEarn(), 30);
    e.scenes.UnloadSceneAsync(game::content::kPlayScene);
    e.scenes.LoadSceneAsync(game::content::kPlayScene, engine::LoadSceneMode::Additive);
    // The unload and the load are both asynchronous; two frames let them finish before Instance()
    // is read again.
    Frames(2);
    auto* fresh = GameController::Instance()->inGameData;
    // The old counters object must be gone, so the zeros below come from a new object and not from
    // a reset.
    EXPECT_FALSE(old);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->TotalKilled(), 0);
    EXPECT_EQ(fresh->GoldEarn(), 0);
}
