#include "app/RunReport.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace app {

void RunReport::Observe(engine::Engine& e) {
    frames = e.time.frameCount;
    if (over_) return;
    game::GameController* gc = game::GameController::CachedInstance();
    if (!gc && game::GameManager::gameState != game::GameState::Menu) gc = game::GameController::Instance();
    if (!gc) return;
    if (runStart_ < 0) runStart_ = e.time.time;
    if (game::GameManager* gm = game::GameManager::CachedInstance()) map = gm->currentMap;
    gameSeconds = e.time.time - runStart_;
    if (gc->inGameData) {
        kills = gc->inGameData->totalKilled;
        gold = gc->inGameData->goldEarn;
    }
    if (gc->characterBase) level = gc->characterBase->Level;
    if (game::WaveController* waves = game::WaveController::Instance()) waveReached = waves->currentTime + 1;
    game::UIGamePlay* hud = game::UIGamePlay::Instance();
    if (hud && hud->UIEndGameScript && hud->UIEndGameScript->shown) {
        victory = hud->UIEndGameScript->isWin;
        over_ = true;
    }
}

std::string RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["map"] = map;
    j["victory"] = victory;
    j["waveReached"] = waveReached;
    j["kills"] = kills;
    j["level"] = level;
    j["gold"] = gold;
    j["gameSeconds"] = gameSeconds;
    j["frames"] = frames;
    j["wallSeconds"] = wallSeconds;
    return j.dump(2) + "\n";
}

bool RunReport::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson();
    if (!out) {
        engine::Log::Error("Cannot write the run report " + path);
        return false;
    }
    engine::Log::Info("Run report written to " + path);
    return true;
}

}  // namespace app
