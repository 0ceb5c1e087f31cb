/*
 * Runs the timeline and two countdowns from Update. ShowBossTime and ShowGoldenTime start a
 * countdown by raising its flag, and Update lowers the flag and hides the text when the time is
 * up. Both countdowns write to the same text, and golden time is written last if they overlap.
 */
#include "game/core/TimeController.h"

#include "engine/core/Engine.h"
#include "game/shell/AudioManager.h"
#include "game/waves/WaveController.h"

namespace game {

void TimeController::Start() {
    // The bar covers the twelve regular waves.
    WaveController* waves = WaveController::Instance();
    // At 60 seconds a wave, also the fallback without a wave controller, the bar fills in 720
    // seconds.
    TotalTime = 12 * (waves ? waves->timeDelaySpawnDefault : 60.0f);
    ShowCountdown(false);
}

void TimeController::ShowCountdown(bool show) {
    if (GoldenTimeTxt) GoldenTimeTxt->gameObject->SetActive(show);
}

void TimeController::Update() {
    const float dt = engine().time.deltaTime;
    if (!TimeCount) {
        currentTime += dt;
        if (TimeLineImg) TimeLineImg->SetFillAmount(TotalTime > 0 ? currentTime / TotalTime : 0);
    }
    if (IsBossTime) {
        bossComingTime -= dt;
        if (GoldenTimeTxt) GoldenTimeTxt->text = std::to_string(static_cast<int>(bossComingTime));
        // The number is cut to a whole one, so stopping below 1 hides the text before a 0 is seen:
        // it runs 4, 3, 2, 1.
        if (bossComingTime < 1) {
            if (WarningOb) WarningOb->SetActive(false);
            ShowCountdown(false);
            IsBossTime = false;
        }
    }
    if (IsGoldenTime) {
        goldenTime -= dt;
        if (GoldenTimeTxt) GoldenTimeTxt->text = std::to_string(static_cast<int>(goldenTime));
        if (goldenTime < 0) {
            // Rewound here because ShowGoldenTime, unlike ShowBossTime, does not set its own start
            // value.
            goldenTime = 10;
            IsGoldenTime = false;
            ShowCountdown(false);
        }
    }
}

void TimeController::ShowTimeLine(bool isShow) {
    if (TimeLineObj) TimeLineObj->SetActive(isShow);
}

void TimeController::ShowBossTime() {
    ShowTimeLine(false);
    bossComingTime = 4;
    if (GoldenTimeTxt) GoldenTimeTxt->text = "4";
    IsBossTime = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::BoatHorn, false);
    ShowCountdown(true);
    if (WarningOb) WarningOb->SetActive(true);
}

void TimeController::ShowGoldenTime() {
    IsGoldenTime = true;
    ShowCountdown(true);
}

}  // namespace game
