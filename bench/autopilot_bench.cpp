// The good autopilot's cost, in one program: the same seed of map 1 played headless for 300 game
// seconds by the good player and by the simple baseline, fixed 1/60 s frames.
//   BM_Run/good, BM_Run/simple   game seconds per wall-clock second of each whole run; counters
//                                give the time the pilot's Tick took per frame against the
//                                engine's step, so the steering's share of a frame reads directly.
// The program ends by printing the good player's run speed against the simple one and its
// steering's share of a frame against the budget of a tenth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/BenchFolder.h"
#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/ui/UISystem.h"
#include "game/content/Scenes.h"
#include "game/core/GameManager.h"
#include "game/shell/GameLoader.h"
#include "game/ui/UIMenu.h"

namespace {

constexpr uint32_t kSeed = 1;
constexpr double kRunSeconds = 300;
constexpr float kFrame = 1.0f / 60;

using Clock = std::chrono::steady_clock;

using benchsupport::BenchFolder;

struct RunCost {
    double gameSeconds = 0, wall = 0, stepSeconds = 0, tickSeconds = 0;
    int64_t frames = 0;
};

RunCost PlayRun(app::PilotKind kind) {
    BenchFolder folder;
    RunCost c;
    const auto start = Clock::now();
    {
        engine::Engine e(kSeed);
        app::Autopilot pilot(e, kind);
        app::RunReport report;
        engine::UISystem::Get(e).drawingEnabled = false;
        game::content::RegisterScenes(e);
        game::GameLoader::skipIntro = true;
        e.scenes.LoadSceneAsync(game::content::kStartScene);
        bool started = false;
        while (report.gameSeconds < kRunSeconds && !report.runOver() &&
               e.time.unscaledTime < 2 * kRunSeconds + 60) {
            const auto t0 = Clock::now();
            e.Step(kFrame);
            const auto t1 = Clock::now();
            if (!started) {
                game::GameManager* gm = game::GameManager::CachedInstance();
                game::UIMenu* menu = game::UIMenu::CachedInstance();
                if (gm && menu && e.scenes.GetSceneByName("Menu")) {
                    gm->SetMap(1);
                    menu->PlayBtn();
                    started = true;
                }
            }
            pilot.Tick();
            const auto t2 = Clock::now();
            report.Observe(e);
            c.stepSeconds += std::chrono::duration<double>(t1 - t0).count();
            c.tickSeconds += std::chrono::duration<double>(t2 - t1).count();
            ++c.frames;
        }
        c.gameSeconds = report.gameSeconds;
        e.scenes.DestroyAll();
    }
    c.wall = std::chrono::duration<double>(Clock::now() - start).count();
    return c;
}

RunCost costs[2];

void BM_Run(benchmark::State& state) {
    const bool good = state.range(0) == 0;
    for (auto _ : state) {
        RunCost c = PlayRun(good ? app::PilotKind::Good : app::PilotKind::Simple);
        state.SetIterationTime(c.wall);
        state.counters["game_s_per_wall_s"] = c.gameSeconds / c.wall;
        state.counters["tick_us_per_frame"] = 1e6 * c.tickSeconds / static_cast<double>(c.frames);
        state.counters["step_us_per_frame"] = 1e6 * c.stepSeconds / static_cast<double>(c.frames);
        costs[good ? 0 : 1] = c;
    }
    state.SetLabel(good ? "good" : "simple");
}

BENCHMARK(BM_Run)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const RunCost& good = costs[0];
    const RunCost& simple = costs[1];
    if (good.wall > 0 && simple.wall > 0) {
        const double goodSpeed = good.gameSeconds / good.wall, simpleSpeed = simple.gameSeconds / simple.wall;
        std::printf("\nrun speed: good %.0f, simple %.0f game seconds per wall second: good/simple = %.2f\n",
                    goodSpeed, simpleSpeed, goodSpeed / simpleSpeed);
        const double share = good.tickSeconds / good.stepSeconds;
        std::printf("good steering: %.1f us per frame, %.3f of the engine's frame (budget 0.1: %s)\n",
                    1e6 * good.tickSeconds / static_cast<double>(good.frames), share,
                    share <= 0.1 ? "met" : "NOT met");
    }
    return 0;
}
