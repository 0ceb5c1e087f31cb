#include "app/RunReport.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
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
    if (const game::InGameData* data = gc->inGameData) {
        kills = data->totalKilled;
        gold = data->goldEarn;
        deaths = data->deaths;
        revives = data->revives;
        bosses.resize(data->bosses.size());
        for (size_t i = 0; i < bosses.size(); ++i) {
            const game::InGameData::BossRecord& r = data->bosses[i];
            bosses[i].name = r.name;
            bosses[i].arrivedAt = r.arrivedAt - runStart_;
            if (r.diedAt >= 0)
                bosses[i].diedAt = r.diedAt - runStart_;
            else
                bosses[i].diedAt.reset();
        }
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
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Boss& b : bosses) {
        nlohmann::ordered_json entry;
        entry["name"] = b.name;
        entry["arrivedAt"] = b.arrivedAt;
        entry["diedAt"] = b.diedAt ? nlohmann::ordered_json(*b.diedAt) : nlohmann::ordered_json(nullptr);
        list.push_back(std::move(entry));
    }
    j["bosses"] = std::move(list);
    j["deaths"] = deaths;
    j["revives"] = revives;
    return j.dump(2) + "\n";
}

bool RunReport::Write(const std::string& path) const {
    // The report goes where it was asked to, into an existing folder; a wrong folder is the
    // caller's mistake and is refused rather than created.
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec)) {
        engine::Log::Error("Cannot write the run report " + path + ": no folder " +
                           target.parent_path().string());
        return false;
    }
    if (std::filesystem::is_directory(target, ec) || !engine::Storage::WriteFileAtomic(path, ToJson())) {
        engine::Log::Error("Cannot write the run report " + path);
        return false;
    }
    engine::Log::Info("Run report written to " + path);
    return true;
}

}  // namespace app
