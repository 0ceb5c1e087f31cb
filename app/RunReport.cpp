/*
 * Gathers the figures of a run from the live game frame by frame and turns them into a JSON
 * report. Observe copies the game's state into plain fields until the result screen shows; after
 * that it updates just the frame count and the profile. EndRun then files those fields in the list
 * of runs, and BeginRun clears them for the next one, so a finished run is listed only if EndRun
 * comes first. ToJson and Write work from the copied fields alone and touch no game object.
 */
#include "app/RunReport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/player/CharacterBase.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"
#include "game/meta/AbilityName.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace app {

// The enum's value is the index, so kNames must stay in the enum's numeric order. With 11 names, a
// value of 11 gives "Unknown", and so does -1, because the cast to size_t makes it huge.
const char* RunReport::AbilityText(game::AbilityName name) {
    static const char* const kNames[] = {"Power",     "Recover", "Focus",   "Mastery", "Vigor", "Haste",
                                         "Knowledge", "Extend",  "Explore", "Wisdom",  "Revive"};
    const auto i = static_cast<size_t>(name);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

void RunReport::Observe(engine::Engine& e) {
    frames = e.time.frameCount;
    // The profile is read before the over_ check, so gold and ability levels that change after the
    // result screen still reach the report. EndRun and BeginRun take their coin figures from here.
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
    // The first frame that finds a controller starts the run's clock, so gameSeconds is 0 there. A
    // negative value means no run has begun, which runStarted relies on.
    if (runStart_ < 0) runStart_ = e.time.time;
    if (game::GameManager* gm = game::GameManager::CachedInstance()) map = gm->currentMap;
    gameSeconds = e.time.time - runStart_;
    if (const game::InGameData* data = gc->inGameData) {
        kills = data->totalKilled;
        gold = data->goldEarn;
        deaths = data->deaths;
        revives = data->revives;
        // Entries are overwritten in place, with engine times shifted to the run's clock: with
        // runStart_ at 12, a boss arriving at 72 is reported at 60. A negative diedAt in the
        // record means no death yet, and the reset drops whatever the reused entry held.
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
    game::WaveController* waves = game::WaveController::Instance();
    if (waves) {
        // currentTime counts from 0, so 0 is reported as wave 1.
        waveReached = waves->currentTime + 1;
        chests = waves->treasureCollected;
    }
    ObserveLoadout();
    // Names short enough to live inside their strings: copying them each frame allocates nothing.
    if (const game::InGameData* data = gc->inGameData) {
        damageBySkill.clear();
        for (const auto& [skill, dealt] : data->damageBySkill)
            damageBySkill.emplace_back(std::string(game::SkillNameText(skill)), dealt);
        // Copied only when the character was hurt: the names may be too long to copy for free.
        if (data->damageTakenTotal != takenMark_) {
            takenMark_ = data->damageTakenTotal;
            damageTaken.assign(data->damageTaken.begin(), data->damageTaken.end());
        }
    }
    // The next sample is due one step after the last one's nominal time, so late frames do not
    // push later samples back: a frame at 5.01 is stored as 5 and the next is due at 10. The 1e-9
    // accepts a time that rounding left just under the mark. One call adds at most one sample, so
    // a jump from 4 to 16 is made up over three calls, as 5, 10 and 15.
    const bool sampleDue = timeline.empty() || gameSeconds >= timeline.back().at + kTimelineStep - 1e-9;
    if (sampleDue) {
        Sample s;
        s.at = timeline.empty() ? 0 : timeline.back().at + kTimelineStep;
        s.level = level;
        s.health = gc->characterBase ? gc->characterBase->currentHealth : 0;
        if (waves)
            for (const auto& ref : waves->EnemyList)
                if (ref && ref->gameObject->activeInHierarchy()) ++s.enemies;
        s.kills = kills;
        s.gold = gold;
        timeline.push_back(s);
    }
    game::UIGamePlay* hud = game::UIGamePlay::Instance();
    // Tested last, so the frame that shows the result screen still has its figures copied before
    // over_ freezes them.
    if (hud && hud->UIEndGameScript && hud->UIEndGameScript->shown) {
        victory = hud->UIEndGameScript->isWin;
        over_ = true;
    }
}

void RunReport::ObserveLoadout() {
    const game::SkillData* data = game::SkillData::CachedInstance();
    if (!data) return;
    // Copied only when a level was taken: levels only grow, so their sum marks every change.
    int mark = 0;
    // Each entry adds 1 besides its level, so one at level 0 or without a record still moves the
    // sum. Two skills at levels 2 and 1 and a passive at 1 give 3 + 2 + 2 = 7; raising one by a
    // level makes 8, and a new one at level 1 makes 9.
    for (const auto& [name, record] : data->dictSkillAvailable) mark += 1 + (record ? record->level : 0);
    for (const auto& [name, record] : data->dictPassiveAvailable) mark += 1 + (record ? record->level : 0);
    if (mark == loadoutMark_) return;
    loadoutMark_ = mark;
    skills.clear();
    for (const auto& [name, record] : data->dictSkillAvailable)
        skills.emplace_back(std::string(game::SkillNameText(name)), record ? record->level : 0);
    passives.clear();
    for (const auto& [name, record] : data->dictPassiveAvailable)
        passives.emplace_back(std::string(game::PassiveNameText(name)), record ? record->level : 0);
}

// coinAfterShopping starts equal to coinAfterRun, which holds if nothing is bought, and is brought
// up to date by BeginRun or ToJson. The over flag stays false until EndRun sets it.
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

// Can be called repeatedly: ended_ lets the first call after the result screen store the run, and
// later calls return the same entry. The pointer leads into the vector, so it must not be kept
// past the next run's EndRun, whose push_back may move the entries.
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
    // The finished run's gold has to be settled before ended_ is cleared below. Without an EndRun
    // the last entry belongs to an earlier run, so it is left alone.
    if (!runs.empty() && ended_) runs.back().coinAfterShopping = profileCoin;
    runStart_ = -1;
    over_ = false;
    ended_ = false;
    victory = false;
    waveReached = kills = level = gold = deaths = revives = 0;
    gameSeconds = 0;
    bosses.clear();
    skills.clear();
    passives.clear();
    chests = 0;
    timeline.clear();
    damageBySkill.clear();
    damageTaken.clear();
    // No sum of levels reaches -1, so the next loadout is copied even if its sum equals the
    // previous run's.
    loadoutMark_ = -1;
    takenMark_ = -1;
}

std::string RunReport::ToJson() const {
    // ordered_json keeps members in the order they are added; the plain json type sorts its keys,
    // which would lose the order in which skills were taken.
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
        // Both branches are wrapped because the conditional needs one type. A boss without a death
        // gets null, so the member is present in every entry.
        entry["diedAt"] = b.diedAt ? nlohmann::ordered_json(*b.diedAt) : nlohmann::ordered_json(nullptr);
        list.push_back(std::move(entry));
    }
    j["bosses"] = std::move(list);
    j["deaths"] = deaths;
    j["revives"] = revives;
    // Names become object keys, so two entries with the same name would end as one member holding
    // the later level.
    auto owned = [](const std::vector<std::pair<std::string, int>>& list) {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        for (const auto& [name, lv] : list) o[name] = lv;
        return o;
    };
    j["skills"] = owned(skills);
    j["passives"] = owned(passives);
    j["chests"] = chests;
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    for (const Sample& s : timeline)
        samples.push_back({{"at", s.at},
                           {"level", s.level},
                           {"health", s.health},
                           {"enemies", s.enemies},
                           {"kills", s.kills},
                           {"gold", s.gold}});
    j["timeline"] = std::move(samples);
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    for (const auto& [name, dealt] : damageBySkill) damage[name] = dealt;
    j["damageBySkill"] = std::move(damage);
    nlohmann::ordered_json taken = nlohmann::ordered_json::object();
    for (const auto& [source, lost] : damageTaken) taken[source] = lost;
    j["damageTaken"] = std::move(taken);
    // Every run of the program; the one still going when it ended counts too.
    std::vector<Run> all = runs;
    // A finished run with no BeginRun after it has its gold settled here, on the copy, since this
    // method is const.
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
    // The report goes where it was asked to, into an existing folder; a wrong folder is the
    // caller's mistake and is refused rather than created.
    std::filesystem::path target(path);
    // With ec passed in, is_directory returns false on a failure instead of throwing, so a folder
    // that cannot be examined is refused below.
    std::error_code ec;
    // A bare file name has no parent path, so it skips this test and is taken relative to the
    // working directory.
    if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec)) {
        engine::Log::Error("Cannot write the run report " + path + ": no folder " +
                           target.parent_path().string());
        return false;
    }
    // The directory test comes first, so no JSON is built for a path that names a folder.
    if (std::filesystem::is_directory(target, ec) || !engine::Storage::WriteFileAtomic(path, ToJson())) {
        engine::Log::Error("Cannot write the run report " + path);
        return false;
    }
    engine::Log::Info("Run report written to " + path);
    return true;
}

}  // namespace app
