#include "app/RunReport.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/meta/AbilityName.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace app {

const char* RunReport::AbilityText(game::AbilityName name) {
    static const char* const kNames[] = {"Power",     "Recover", "Focus",   "Mastery", "Vigor", "Haste",
                                         "Knowledge", "Extend",  "Explore", "Wisdom",  "Revive"};
    const auto i = static_cast<size_t>(name);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

void RunReport::Observe(engine::Engine& e) {
    frames = e.time.frameCount;
    if (game::GameManager* gm = game::GameManager::CachedInstance()) {
        profileCoin = gm->playerData.Coin;
        abilityLevels.clear();
        for (const game::Ability& a : gm->playerData.abilities)
            abilityLevels.emplace_back(AbilityText(a.abilityName), a.level);
    }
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

RunReport::Run RunReport::Snapshot() const {
    Run r;
    r.map = map;
    r.victory = victory;
    r.waveReached = waveReached;
    r.kills = kills;
    r.level = level;
    r.gold = gold;
    r.gameSeconds = gameSeconds;
    r.deaths = deaths;
    r.revives = revives;
    r.coinAfterRun = profileCoin;
    r.coinAfterShopping = profileCoin;
    return r;
}

RunReport::Run* RunReport::EndRun() {
    if (!over_) return nullptr;
    if (!ended_) {
        runs.push_back(Snapshot());
        runs.back().over = true;
        ended_ = true;
    }
    return &runs.back();
}

void RunReport::BeginRun() {
    if (!runs.empty() && ended_) runs.back().coinAfterShopping = profileCoin;
    runStart_ = -1;
    over_ = false;
    ended_ = false;
    victory = false;
    waveReached = kills = level = gold = deaths = revives = 0;
    gameSeconds = 0;
    bosses.clear();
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
    // Every run of the program; the one still going when it ended counts too.
    std::vector<Run> all = runs;
    if (!all.empty() && ended_) all.back().coinAfterShopping = profileCoin;
    if (runStarted() && !ended_) all.push_back(Snapshot());
    nlohmann::ordered_json runList = nlohmann::ordered_json::array();
    for (const Run& r : all) {
        nlohmann::ordered_json entry;
        entry["over"] = r.over;
        entry["map"] = r.map;
        entry["victory"] = r.victory;
        entry["waveReached"] = r.waveReached;
        entry["kills"] = r.kills;
        entry["level"] = r.level;
        entry["gold"] = r.gold;
        entry["gameSeconds"] = r.gameSeconds;
        entry["deaths"] = r.deaths;
        entry["revives"] = r.revives;
        entry["coinAfterRun"] = r.coinAfterRun;
        entry["claimed"] = r.claimed;
        entry["bought"] = r.bought;
        entry["coinAfterShopping"] = r.coinAfterShopping;
        runList.push_back(std::move(entry));
    }
    j["runs"] = std::move(runList);
    nlohmann::ordered_json profile;
    profile["coin"] = profileCoin;
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [name, level] : abilityLevels) levels[name] = level;
    profile["abilities"] = std::move(levels);
    j["profile"] = std::move(profile);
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
