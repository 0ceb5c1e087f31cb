// Whole runs of map 1 played by the autopilot, headless, as `swarmbreak --headless --autopilot`
// plays them but in this process:
//   BM_WholeRun         300 game seconds of a run: game seconds per wall-clock second (target:
//                       at least 100).
//   BM_BusiestFrame     one frame at the run's busiest moment (the most enemies alive in those
//                       300 s), headless as the soak runs play it; its baseline is the same frame
//                       of the same run with the interface's draw list built, as a window needs.
//   BM_WaveFrame/normal and BM_WaveFrame/boss
//                       one run started at map 1's fourth wave, as `--wave 4 --invulnerable` starts
//                       it: the busiest frame of that regular wave next to the busiest frame of the
//                       boss wave that follows (the boss, its minions and shots, and the crowd).
//   BM_EverySkillRun/M  a run of map M from its third wave with every skill owned at level 5, the
//                       autopilot at the stick and the character invulnerable so the run lasts
//                       through bosses and hazards, for 180 game seconds (the first boss and the
//                       ring that closes round the character): game seconds per wall second over
//                       the slowest game minute and over the whole run (target: at least 200).
//   BM_EverySkillWholeMap/M
//                       the same loadout over the whole of map M, from its first wave to the final
//                       boss's fall (at most 1,800 game seconds): the busiest minutes of a map are
//                       its last ones, where the waves send the most enemies to die.
// The run is the same in every case: one seed (1, or `--seed S` for another course), fixed 1/60 s
// frames. With RUN_BENCH_COURSE set, the every-skill runs print where they stand every 10 game
// seconds (enemies, kills, bodies, colliders, the character's position): a change meant to keep
// the numbers must print the same. `--window FROM TO` plays the every-skill frames that start
// between those game seconds through WindowFrame, so a profiler can count them alone, and ends the
// run there (bench/profile_window.sh). `--skills LIST` gives the every-skill runs another loadout:
// `all` (the default: all seventeen, more than a run can own), `picked` (none given: the autopilot
// takes its own cards, as a real run does), or skill names joined by commas, each at level 5
// (a run owns at most six).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/ui/UISystem.h"
#include "game/content/Scenes.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterBase.h"
#include "game/shell/GameLoader.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"
#include "game/ui/UIMenu.h"
#include "game/waves/WaveController.h"
#include "support/BenchFolder.h"
#include "support/RunCounters.h"
#include "support/SlowestMinute.h"
#include "tests/support/SkillLoadout.h"

namespace {

// Every run's seed; `--seed S` plays other courses, to see how far the figures move with them.
uint32_t gSeed = 1;
// The game seconds whose every-skill frames go through WindowFrame; none when FROM is not below TO.
double gWindowFrom = 0, gWindowTo = 0;
// The every-skill runs' loadout, each at level 5 from the start, and how the summary names it.
std::vector<game::SkillName> gLoadout = testsupport::EverySkill();
std::string gLoadoutName = "every skill";
constexpr double kRunSeconds = 300;  // game seconds of the run
constexpr float kFrame = 1.0f / 60;
constexpr int kBusyFrames = 240;

using benchsupport::BenchFolder;

// The program's start, menu and run with the autopilot at the stick, one frame per call.
class PlayedRun {
public:
    // `startWave` is the timeline's first wave (0 to 14); an invulnerable character plays on
    // through any fight.
    explicit PlayedRun(bool drawList, int startWave = 0, bool invulnerable = false, int map = 1,
                       bool everySkill = false)
        : e_(gSeed),
          pilot_(e_),
          startWave_(startWave),
          invulnerable_(invulnerable),
          map_(map),
          everySkill_(everySkill) {
        engine::UISystem::Get(e_).drawingEnabled = drawList;
        // As `swarmbreak --headless` runs: nothing is drawn, so the picture's own work is left out.
        e_.skipUnseenWork = !drawList;
        engine::UISystem::Get(e_).drawList().screenSize = {1080, 1920};
        game::content::RegisterScenes(e_);
        game::GameLoader::skipIntro = true;
        e_.scenes.LoadSceneAsync(game::content::kStartScene);
    }
    ~PlayedRun() { e_.scenes.DestroyAll(); }

    void Frame() {
        e_.Step(kFrame);
        if (!started_) StartWhenTheMenuIsUp();
        if (invulnerable_ && started_)
            if (game::GameController* gc = game::GameController::CachedInstance(); gc && gc->characterBase)
                gc->characterBase->invulnerable = true;
        if (everySkill_ && started_ && !loaded_)
            if (game::GameController* gc = game::GameController::CachedInstance(); gc && gc->characterBase) {
                testsupport::TakeSkillsToLevelFive(gc->characterBase, gLoadout);
                loaded_ = true;
            }
        pilot_.Tick();
        report_.Observe(e_);
    }
    // Whether the run plays on: it has not yet played `seconds` of game time, nor ended, nor stood
    // paused for as long again (a panel nobody closes).
    bool PlaysOn(double seconds) const {
        return report_.gameSeconds < seconds && !report_.runOver() && e_.time.unscaledTime < 2 * seconds + 60;
    }
    void PlayUntil(double seconds) {
        while (PlaysOn(seconds)) Frame();
    }
    int EnemiesAlive() const {
        game::WaveController* waves = game::WaveController::CachedInstance();
        if (!waves) return 0;
        int n = 0;
        for (const auto& ref : waves->EnemyList)
            if (ref && ref->gameObject->activeInHierarchy()) ++n;
        return n;
    }
    const app::RunReport& report() const { return report_; }
    const engine::Engine& engine() const { return e_; }
    // The timeline's current wave (0 to 14), or -1 before the run.
    int Wave() const {
        game::WaveController* waves = game::WaveController::CachedInstance();
        return waves ? waves->currentTime : -1;
    }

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

    engine::Engine e_;
    app::Autopilot pilot_;
    app::RunReport report_;
    int startWave_;
    bool invulnerable_;
    int map_;
    bool everySkill_;
    bool started_ = false, loaded_ = false;
};

// The game second with the most enemies alive in the first 300 s of the run.
double BusiestMoment() {
    static double busiest = -1;
    if (busiest >= 0) return busiest;
    BenchFolder folder;
    PlayedRun run(false);
    int most = -1;
    for (int64_t frame = 0; frame < static_cast<int64_t>(kRunSeconds * 60 * 2) &&
                            run.report().gameSeconds < kRunSeconds && !run.report().runOver();
         ++frame) {
        run.Frame();
        if (frame % 30 != 0) continue;
        if (int n = run.EnemiesAlive(); n > most) {
            most = n;
            busiest = run.report().gameSeconds;
        }
    }
    std::printf("busiest moment: %d enemies alive at %.1f game seconds\n", most, busiest);
    return busiest;
}

// The wave run: it starts at the regular wave before the first boss and plays into the boss wave.
constexpr int kNormalWave = 3;
constexpr int kBossWave = 4;
constexpr double kBossWaveSeconds = 150;  // of the boss wave looked at, from its start

struct WaveMoments {
    double normal = -1, boss = -1;  // game seconds of the run
    int normalEnemies = 0, bossEnemies = 0;
};

// The busiest moment of each wave in one run, found once.
const WaveMoments& BusiestWaveMoments() {
    static WaveMoments m;
    if (m.normal >= 0) return m;
    BenchFolder folder;
    PlayedRun run(false, kNormalWave, true);
    m.normal = m.boss = 0;
    int most[2] = {-1, -1};
    double bossStart = -1;
    const double limit = 2 * (60 + kBossWaveSeconds) + 60;
    for (int64_t frame = 0; !run.report().runOver() && frame < static_cast<int64_t>(limit * 60); ++frame) {
        run.Frame();
        const int wave = run.Wave();
        if (wave > kBossWave) break;  // the boss has died and the timeline moved on
        if (wave == kBossWave && bossStart < 0) bossStart = run.report().gameSeconds;
        if (bossStart >= 0 && run.report().gameSeconds > bossStart + kBossWaveSeconds) break;
        if (frame % 15 != 0 || (wave != kNormalWave && wave != kBossWave)) continue;
        const int k = wave == kBossWave ? 1 : 0;
        if (int n = run.EnemiesAlive(); n > most[k]) {
            most[k] = n;
            (k ? m.boss : m.normal) = run.report().gameSeconds;
        }
    }
    m.normalEnemies = most[0];
    m.bossEnemies = most[1];
    std::printf("busiest moments: wave %d: %d enemies at %.1f s; boss wave %d: %d enemies at %.1f s\n",
                kNormalWave + 1, most[0], m.normal, kBossWave + 1, most[1], m.boss);
    return m;
}

void BM_WaveFrame(benchmark::State& state) {
    const bool boss = state.range(0) != 0;
    const WaveMoments& m = BusiestWaveMoments();
    BenchFolder folder;
    PlayedRun run(false, kNormalWave, true);
    run.PlayUntil(boss ? m.boss : m.normal);
    state.SetLabel(boss ? "boss" : "normal");
    state.counters["enemies"] = run.EnemiesAlive();
    state.counters["wave"] = run.Wave() + 1;
    for (auto _ : state) run.Frame();
}

void BM_WholeRun(benchmark::State& state) {
    for (auto _ : state) {
        BenchFolder folder;
        const auto start = std::chrono::steady_clock::now();
        PlayedRun run(false);
        run.PlayUntil(kRunSeconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        const app::RunReport& r = run.report();
        state.counters["game_s_per_wall_s"] = r.gameSeconds / wall;
        state.counters["game_s"] = r.gameSeconds;
        state.counters["kills"] = r.kills;
        state.counters["level"] = r.level;
        state.counters["wave"] = r.waveReached;
    }
}

constexpr double kEverySkillSeconds = 180;
// Longer than any map: the timeline waits while a boss lives, so a weak loadout takes longer.
constexpr double kWholeMapSeconds = 1800;

// A frame of the profiled window: kept out of line, so `--toggle-collect='*WindowFrame*'` finds it.
__attribute__((noinline)) void WindowFrame(PlayedRun& run) {
    run.Frame();
}

// Map `state.range(0)` with the loadout owned from `startWave` on (every skill, unless `--skills`
// says otherwise), for at most `seconds` of game time or until the run ends.
void EverySkill(benchmark::State& state, int startWave, double seconds) {
    const int map = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchFolder folder;
        const auto start = std::chrono::steady_clock::now();
        PlayedRun run(false, startWave, true, map, true);
        benchsupport::SlowestMinute slowest(start);
        const bool course = std::getenv("RUN_BENCH_COURSE") != nullptr;
        double nextCourse = 10;
        long long windowFrames = 0;
        // A profiled window needs nothing of the run after it.
        const double until = gWindowFrom < gWindowTo ? std::min(seconds, gWindowTo) : seconds;
        while (run.PlaysOn(until)) {
            const double at = run.report().gameSeconds;
            if (at >= gWindowFrom && at < gWindowTo) {
                WindowFrame(run);
                ++windowFrames;
            } else {
                run.Frame();
            }
            slowest.Observe(run.report().gameSeconds);
            if (course && run.report().gameSeconds >= nextCourse) {
                nextCourse += 10;
                auto& physics = engine::PhysicsWorld::Get(const_cast<engine::Engine&>(run.engine()));
                engine::Vec3 at(0.0f);
                if (game::GameController* gc = game::GameController::CachedInstance();
                    gc && gc->characterBase)
                    at = gc->characterBase->playerSelf->position();
                std::fprintf(
                    stderr, "course map %d t %.0f: enemies %d kills %d bodies %d colliders %d at %.6f %.6f\n",
                    map, run.report().gameSeconds, run.EnemiesAlive(), run.report().kills,
                    physics.bodyCount(), physics.colliderCount(), at.x, at.z);
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchsupport::SetRunCounters(state, run.report(), wall, slowest);
        if (gWindowFrom < gWindowTo)
            std::fprintf(stderr,
                         "map %d: %lld frames between game seconds %g and %g went through WindowFrame\n", map,
                         windowFrames, gWindowFrom, gWindowTo);
    }
}

void BM_EverySkillRun(benchmark::State& state) {
    EverySkill(state, 2, kEverySkillSeconds);
}

void BM_EverySkillWholeMap(benchmark::State& state) {
    EverySkill(state, 0, kWholeMapSeconds);
}

void BusiestFrame(benchmark::State& state, bool drawList) {
    const double at = BusiestMoment();
    BenchFolder folder;
    PlayedRun run(drawList);
    run.PlayUntil(at);
    state.counters["enemies"] = run.EnemiesAlive();
    for (auto _ : state) run.Frame();
}

void BM_BusiestFrame(benchmark::State& state) {
    BusiestFrame(state, false);
}
void BM_BusiestFrameWithDrawList(benchmark::State& state) {
    BusiestFrame(state, true);
}

BENCHMARK(BM_WholeRun)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(kBusyFrames);
BENCHMARK(BM_BusiestFrameWithDrawList)->Unit(benchmark::kMicrosecond)->Iterations(kBusyFrames);
BENCHMARK(BM_WaveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(kBusyFrames);
BENCHMARK(BM_EverySkillRun)->DenseRange(1, 3)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_EverySkillWholeMap)->DenseRange(1, 3)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// Prints the whole-run speed against its target and the busiest frame against its baseline.
class RunReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            if (name.rfind("BM_WholeRun", 0) == 0) {
                auto it = r.counters.find("game_s_per_wall_s");
                if (it != r.counters.end()) speed_ = it->second.value;
            } else if (name.rfind("BM_EverySkill", 0) == 0) {
                auto whole = r.counters.find("game_s_per_wall_s");
                auto slow = r.counters.find("slowest_minute");
                if (whole != r.counters.end() && slow != r.counters.end()) {
                    const bool wholeMap = name.rfind("BM_EverySkillWholeMap/", 0) == 0;
                    MapRun m{name.substr(name.find('/') + 1, 1), wholeMap, whole->second.value,
                             slow->second.value, {}};
                    for (const auto& [key, counter] : r.counters)
                        if (key.rfind("minute_", 0) == 0) m.minutes.push_back(counter.value);
                    if (auto wave = r.counters.find("wave"); wave != r.counters.end())
                        m.wave = wave->second.value;
                    if (auto game = r.counters.find("game_s"); game != r.counters.end())
                        m.gameSeconds = game->second.value;
                    everySkill_.push_back(m);
                }
            } else if (name.rfind("BM_WaveFrame/0", 0) == 0) {
                normalWave_ = r.GetAdjustedCPUTime();
            } else if (name.rfind("BM_WaveFrame/1", 0) == 0) {
                bossWave_ = r.GetAdjustedCPUTime();
            } else if (name.rfind("BM_BusiestFrameWithDrawList", 0) == 0) {
                drawn_ = r.GetAdjustedCPUTime();
            } else if (name.rfind("BM_BusiestFrame", 0) == 0) {
                headless_ = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (speed_ > 0)
            std::printf("\nwhole run: %.0f game seconds per wall second (target at least 100: %s)\n", speed_,
                        speed_ >= 100 ? "met" : "NOT met");
        if (headless_ > 0 && drawn_ > 0)
            std::printf("busiest frame: headless %.3f ms, with the draw list %.3f ms: headless/with = %.2f\n",
                        headless_ / 1000, drawn_ / 1000, headless_ / drawn_);
        if (normalWave_ > 0 && bossWave_ > 0)
            std::printf("busiest frame of a wave: regular %.3f ms, boss %.3f ms: boss/regular = %.2f\n",
                        normalWave_ / 1000, bossWave_ / 1000, bossWave_ / normalWave_);
        for (const auto& m : everySkill_) {
            if (m.wholeMap)
                std::printf("map %s, %s over the whole map (%.0f game seconds, wave %.0f reached), "
                            "invulnerable, seed %u: ",
                            m.map.c_str(), gLoadoutName.c_str(), m.gameSeconds, m.wave, gSeed);
            else
                std::printf("map %s, %s from wave 3, invulnerable, seed %u: ", m.map.c_str(),
                            gLoadoutName.c_str(), gSeed);
            std::printf("slowest minute %.0f, whole run %.0f game seconds per wall second (target at least "
                        "200: %s)\n",
                        m.slowest, m.whole, m.slowest >= 200 ? "met" : "NOT met");
            std::printf("  minute by minute:");
            for (double v : m.minutes) std::printf(" %.0f", v);
            std::printf("\n");
        }
    }

private:
    struct MapRun {
        std::string map;
        bool wholeMap;
        double whole, slowest;
        std::vector<double> minutes;
        double wave = 0, gameSeconds = 0;
    };
    double speed_ = 0, headless_ = 0, drawn_ = 0, normalWave_ = 0, bossWave_ = 0;
    std::vector<MapRun> everySkill_;
};

// A number that is the whole of `text`.
bool ReadNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// `--skills`' value: `all`, `picked` or skill names joined by commas, each named once.
bool ReadLoadout(const std::string& value) {
    if (value == "all") {
        gLoadout = testsupport::EverySkill();
        gLoadoutName = "every skill";
        return true;
    }
    if (value == "picked") {
        gLoadout.clear();
        gLoadoutName = "the autopilot's own cards";
        return true;
    }
    const std::vector<game::SkillName> all = testsupport::EverySkill();
    std::vector<game::SkillName> names;
    size_t from = 0;
    while (from <= value.size()) {
        const size_t comma = std::min(value.find(',', from), value.size());
        const std::string_view name(value.data() + from, comma - from);
        const auto skill = std::find_if(all.begin(), all.end(),
                                        [&](game::SkillName s) { return game::SkillNameText(s) == name; });
        if (skill == all.end() || std::find(names.begin(), names.end(), *skill) != names.end()) return false;
        names.push_back(*skill);
        from = comma + 1;
    }
    gLoadout = names;
    gLoadoutName = "skills " + value;
    return true;
}

// Our own options, which the benchmark library leaves in argv; false, with a line said, on a bad one.
bool ReadOptions(int argc, char** argv) {
    const char* usage = "usage: run_bench [--seed S] [--window FROM TO] [--skills all|picked|NAME,...] "
                        "[benchmark flags]";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window") {
            double from = 0, to = 0;
            if (i + 2 >= argc || !ReadNumber(argv[i + 1], from) || !ReadNumber(argv[i + 2], to) ||
                !(from >= 0) || !(to > from)) {
                std::fprintf(stderr, "run_bench: --window takes two game seconds, FROM below TO (%s)\n",
                             usage);
                return false;
            }
            gWindowFrom = from;
            gWindowTo = to;
            i += 2;
        } else if (arg == "--seed" || arg.rfind("--seed=", 0) == 0) {
            const std::string value = arg != "--seed" ? arg.substr(7) : i + 1 < argc ? argv[++i] : "";
            double seed = 0;
            if (!ReadNumber(value.c_str(), seed) || seed < 1 || seed > UINT32_MAX ||
                seed != std::floor(seed)) {
                std::fprintf(stderr, "run_bench: --seed takes a whole number from 1 to %u, not '%s'\n",
                             UINT32_MAX, value.c_str());
                return false;
            }
            gSeed = static_cast<uint32_t>(seed);
        } else if (arg == "--skills" || arg.rfind("--skills=", 0) == 0) {
            const std::string value = arg != "--skills" ? arg.substr(9) : i + 1 < argc ? argv[++i] : "";
            if (!ReadLoadout(value)) {
                std::fprintf(stderr,
                             "run_bench: --skills takes all, picked or skill names joined by commas, each "
                             "once (such as Nova,Blade), not '%s'\n",
                             value.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "run_bench: unknown option %s (%s)\n", arg.c_str(), usage);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!ReadOptions(argc, argv)) return 2;
    RunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
