#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

// The map timeline bar, the boss-arrival countdown and the victory countdown ("golden time").
class TimeController : public MonoSingleton<TimeController> {
public:
    engine::Text* GoldenTimeTxt = nullptr;
    float currentTime = 0;
    float TotalTime = 720;
    bool TimeCount = false;  // true freezes the bar (boss fights)
    bool IsGoldenTime = false;
    bool IsBossTime = false;
    float goldenTime = 10;
    float bossComingTime = 4;
    engine::Image* TimeLineImg = nullptr;
    engine::GameObject* TimeLineObj = nullptr;
    engine::GameObject* WarningOb = nullptr;

    void Start() override;
    void Update() override;

    void ShowTimeLine(bool isShow);
    void ShowBossTime();
    void ShowGoldenTime();

private:
    void ShowCountdown(bool show);
};

}  // namespace game
