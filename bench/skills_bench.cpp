// The game at its busiest with the whole loadout, headless, in this process:
//   BM_CrowdFrame/4 and BM_CrowdFrame/17
//                       one frame of a map 1 run with 300 enemies crowding the standing character,
//                       the skills owned at level 5: the four first ones (Throw Knife, Shuriken,
//                       Nova, Rock Shield) as the baseline, and all seventeen. The enemies are
//                       kept too tough to die, so the crowd holds and no card offer pauses it.
//   BM_AllSkillsRun/M   a run of map M started at its third wave with every skill owned at
//                       level 5, the autopilot at the stick and the character invulnerable, as
//                       `swarmbreak --headless --invulnerable --autopilot --wave 3` plays it, for
//                       180 game seconds: game seconds per wall second over the whole run and
//                       over its slowest game minute (target: at least 100, aim 200).
// Every run is seeded alike and plays fixed 1/60 s frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/ui/UISystem.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/Scenes.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/CharacterBase.h"
#include "game/shell/GameLoader.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/ui/UIMenu.h"
#include "game/waves/WaveController.h"
#include "support/BenchFolder.h"
#include "support/RunCounters.h"
#include "support/SlowestMinute.h"
#include "tests/support/SkillLoadout.h"

namespace {

using game::SkillName;

constexpr uint32_t kSeed = 1;
constexpr float kFrame = 1.0f / 60;
constexpr int kCrowd = 300;
constexpr float kTough = 1e9f;
constexpr int kCrowdFrames = 240;
constexpr double kRunSeconds = 180;

const std::vector<SkillName> kFirstFour = {SkillName::Blade, SkillName::Shuriken, SkillName::Nova,
                                           SkillName::RockFlyAround};

using benchsupport::BenchFolder;

// The program's start, menu and run, one frame per call; once the run's character stands, the
// given skills are taken up to level 5 as the card offer takes them, level after level.
class LoadedRun {
public:
    LoadedRun(int map, int startWave, std::vector<SkillName> skills, bool autopilot)
        : e_(kSeed),
          pilot_(e_),
          map_(map),
          startWave_(startWave),
          skills_(std::move(skills)),
          autopilot_(autopilot) {
        engine::UISystem::Get(e_).drawingEnabled = false;
        // As `swarmbreak --headless` runs: nothing is drawn, so the picture's own work is left out.
        e_.skipUnseenWork = true;
        engine::UISystem::Get(e_).drawList().screenSize = {1080, 1920};
        game::content::RegisterScenes(e_);
        game::GameLoader::skipIntro = true;
        e_.scenes.LoadSceneAsync(game::content::kStartScene);
    }
    ~LoadedRun() { e_.scenes.DestroyAll(); }

    void Frame() {
        e_.Step(kFrame);
        if (!started_) StartWhenTheMenuIsUp();
        game::GameController* gc = game::GameController::CachedInstance();
        if (started_ && gc && gc->characterBase) {
            gc->characterBase->invulnerable = true;
            if (!loaded_) Load(gc->characterBase);
        }
        if (autopilot_) pilot_.Tick();
        report_.Observe(e_);
    }
    bool loaded() const { return loaded_; }
    void SetAutopilot(bool on) { autopilot_ = on; }
    engine::Engine& engine() { return e_; }
    const app::RunReport& report() const { return report_; }

private:
    void StartWhenTheMenuIsUp() {
        game::GameManager* gm = game::GameManager::CachedInstance();
        game::UIMenu* menu = game::UIMenu::CachedInstance();
        if (!gm || !menu || !e_.scenes.GetSceneByName("Menu")) return;
        gm->SetMap(map_);
        gm->startWave = startWave_;
        menu->PlayBtn();
        started_ = true;
    }
    void Load(game::CharacterBase* character) {
        testsupport::TakeSkillsToLevelFive(character, skills_);
        loaded_ = true;
    }

    engine::Engine e_;
    app::Autopilot pilot_;
    app::RunReport report_;
    int map_, startWave_;
    std::vector<SkillName> skills_;
    bool autopilot_;
    bool started_ = false, loaded_ = false;
};

// Keeps every listed enemy alive, so the crowd holds and no gem or card offer comes.
int HoldTheCrowd() {
    game::WaveController* waves = game::WaveController::CachedInstance();
    if (!waves) return 0;
    int alive = 0;
    for (const auto& ref : waves->EnemyList) {
        if (!ref || !ref->gameObject->activeInHierarchy()) continue;
        if (auto* enemy = ref->gameObject->GetComponent<game::EnemyBase>()) enemy->currentHealth = kTough;
        ++alive;
    }
    return alive;
}

// One measured frame of the crowd; kept out of line so an instruction counter can be pointed at
// it alone (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CrowdFrameOnce*').
[[gnu::noinline]] void CrowdFrameOnce(LoadedRun& run) {
    HoldTheCrowd();
    run.Frame();
}

void BM_CrowdFrame(benchmark::State& state) {
    const bool all = state.range(0) == 17;
    BenchFolder folder;
    // The autopilot takes the run's first card; then the character stands still.
    LoadedRun run(1, 0, all ? testsupport::EverySkill() : kFirstFour, true);
    for (int i = 0; i < 60 * 60 && (!run.loaded() || run.report().gameSeconds < 2); ++i) run.Frame();
    run.SetAutopilot(false);
    game::GameController* gc = game::GameController::CachedInstance();
    game::WaveController* waves = game::WaveController::CachedInstance();
    if (!run.loaded() || !gc || !waves) {
        state.SkipWithError("the run did not start");
        return;
    }
    // A ring of farmers 8 to 14 m out, closing in on the character.
    const engine::Vec3 at = gc->characterBase->gameObject->transform.position();
    engine::Engine& e = run.engine();
    for (int i = 0; i < kCrowd; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kCrowd;
        const float r = 8.0f + 6.0f * static_cast<float>(i % 7) / 6;
        engine::GameObject* go = e.Instantiate(*game::content::EnemyTemplate(game::MonsterType::Farmer));
        go->transform.SetPosition(at + engine::Vec3(std::cos(angle) * r, 0, std::sin(angle) * r));
        waves->AddEnemyToList(&go->transform);
    }
    for (int i = 0; i < 180; ++i) {  // three seconds to close in
        HoldTheCrowd();
        run.Frame();
    }
    state.counters["enemies"] = HoldTheCrowd();
    state.counters["timescale"] = e.time.timeScale;
    state.counters["game_s"] = run.report().gameSeconds;
    state.counters["skills"] = static_cast<double>(state.range(0));
    for (auto _ : state) CrowdFrameOnce(run);
}

void BM_AllSkillsRun(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchFolder folder;
        const auto start = std::chrono::steady_clock::now();
        LoadedRun run(map, 2, testsupport::EverySkill(), true);
        benchsupport::SlowestMinute slowest(start);
        while (run.report().gameSeconds < kRunSeconds && !run.report().runOver() &&
               run.engine().time.unscaledTime < 2 * kRunSeconds + 60) {
            run.Frame();
            slowest.Observe(run.report().gameSeconds);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchsupport::SetRunCounters(state, run.report(), wall, slowest);
    }
}

BENCHMARK(BM_CrowdFrame)->Arg(4)->Arg(17)->Unit(benchmark::kMicrosecond)->Iterations(kCrowdFrames);
BENCHMARK(BM_AllSkillsRun)->DenseRange(1, 3)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// Prints the full loadout's crowd frame against the four-skill one, and each map's run speed
// against its target.
class SkillsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            if (name.rfind("BM_CrowdFrame/4", 0) == 0) {
                four_ = r.GetAdjustedCPUTime();
            } else if (name.rfind("BM_CrowdFrame/17", 0) == 0) {
                all_ = r.GetAdjustedCPUTime();
            } else if (name.rfind("BM_AllSkillsRun/", 0) == 0) {
                auto whole = r.counters.find("game_s_per_wall_s");
                auto slow = r.counters.find("slowest_minute");
                if (whole != r.counters.end() && slow != r.counters.end())
                    runs_.push_back({name.substr(16, 1), whole->second.value, slow->second.value});
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (four_ > 0 && all_ > 0)
            std::printf(
                "\ncrowd of %d: four skills %.3f ms, seventeen %.3f ms a frame: seventeen/four = %.2f\n",
                kCrowd, four_ / 1000, all_ / 1000, all_ / four_);
        for (const auto& m : runs_)
            std::printf(
                "map %s, every skill: whole run %.0f, slowest minute %.0f game seconds per wall second "
                "(at least 100: %s; 200: %s)\n",
                m.map.c_str(), m.whole, m.slowest, m.slowest >= 100 ? "met" : "NOT met",
                m.slowest >= 200 ? "met" : "NOT met");
    }

private:
    struct MapRun {
        std::string map;
        double whole, slowest;
    };
    double four_ = 0, all_ = 0;
    std::vector<MapRun> runs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SkillsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
