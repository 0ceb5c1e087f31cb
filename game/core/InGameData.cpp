/*
 * Updates the run's counters and boss records, stamping arrivals and deaths from the same game
 * clock so that their difference is the length of a fight.
 */
#include "game/core/InGameData.h"

#include "engine/core/Engine.h"
#include "game/core/GameController.h"
#include "game/ui/CountCoin.h"
#include "game/ui/UIGamePlay.h"

namespace game {

void InGameData::UpdateLevelReach() {
    GameController* gc = GameController::Instance();
    if (gc && gc->characterBase) levelReach = gc->characterBase->Level;
}

void InGameData::BossArrived(engine::GameObject* boss, const std::string& name) {
    BossRecord& r = bosses.emplace_back();
    r.name = name;
    r.boss.Reset(boss);
    r.arrivedAt = engine().time.time;
}

void InGameData::BossDied(engine::GameObject* boss) {
    // A diedAt below 0 marks a boss as alive, so a second death report for the same object finds
    // no match and the first time stands.
    for (BossRecord& r : bosses)
        if (r.boss.Get() == boss && r.diedAt < 0) {
            r.diedAt = engine().time.time;
            return;
        }
}

void InGameData::UpdateGoldEarn(int32_t value) {
    int32_t old = goldEarn;
    goldEarn += value;
    UIGamePlay* hud = UIGamePlay::Instance();
    CountCoin* counter = CountCoin::Instance();
    if (hud && counter && hud->cointTxt) counter->Count(old, goldEarn, 0.5f, hud->cointTxt, "");
}

}  // namespace game
