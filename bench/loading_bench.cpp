// The frames a player sees while a run's scene is built, in the real game's window (on a private
// Xvfb when there is no display, through Mesa's software GL): the program starts with its intro
// skipped, map 1 is chosen and Play pressed as soon as the menu is up, and the frames are timed
// from there through the loading screen into the run's first seconds.
//
// A frame's time is the work the window loop does for it: the engine's step (the renderer draws
// in its last step) and the buffer swap, without the wait that holds the game's frame rate. The
// clock is the wall clock, as in the game, so a slow frame makes the next step longer.
//
// On a machine shared with other work the wall-clock figures carry the waits for a core (and the
// rasteriser's threads wait for theirs in the swap), so the main thread's own CPU time for the
// frame is printed beside them.
//
// Mesa keeps the machine code it builds for pipelines in a cache on disk, so what a run costs
// depends on what ran on the machine before; the benchmark turns that cache off, so that every
// run is timed as a player's first start after an install (--shader-cache 1 keeps it). The
// renderer builds its pipelines on a worker thread; --worker 0 has the loading screen build them
// in its frames instead, one a frame, as it did before.
//
// Printed: the worst frame while the loading screen is up (the run's scene is built behind it),
// the frames around it with the loading step that took longest in it, the worst of the run's
// first frames, and the budget (33 ms, a frame at 30 fps).
// Usage: loading_bench [--map N] [--runs K] [--frames F] [--shader-cache 0|1] [--worker 0|1]
// (F: run frames timed, 180).
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/ui/UISystem.h"
#include "game/content/Scenes.h"
#include "game/core/GameManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/LevelLoader.h"
#include "game/ui/UIMenu.h"
#include "support/BenchFolder.h"

namespace {

constexpr double kBudgetMs = 33;
using Clock = std::chrono::steady_clock;

enum class Phase { Menu, Loading, Run };

struct Frame {
    Phase phase;
    double ms;
    double stepMs;  // the engine's step; the rest is the swap (the interface drawn, the frame shown)
    double drawMs;  // the renderer's CPU time in it (the scene in the step, the interface in the swap)
    double cpuMs;   // the main thread's CPU time for the whole frame
    std::string slowestStep;  // the loading step that took longest in it, if it ran any
    double slowestStepMs = 0;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Result {
    std::vector<Frame> frames;
    int loadingFrames = 0;
    bool ok = false;
};

bool LoadingShown() {
    game::LevelLoader* loader = game::LevelLoader::CachedInstance();
    return loader && loader->loadingScreen && loader->loadingScreen->activeSelf();
}

Result Measure(int map, int runFrames, bool worker) {
    Result out;
    benchsupport::BenchFolder folder;
    engine::AudioSystem::useDevice = true;
    engine::Engine e(1);
    engine::Window window(e);
    if (!window.Open("Swarmbreak")) return out;
    window.SetVSync(false);
    window.renderer()->backgroundWarmUp = worker;
    engine::UISystem::Get(e).drawingEnabled = true;
    game::content::RegisterScenes(e);
    game::GameLoader::skipIntro = true;
    e.scenes.LoadSceneAsync(game::content::kStartScene);

    Phase phase = Phase::Menu;
    bool pressed = false;
    int menuFrames = 0;
    int afterLoading = 0;
    auto last = Clock::now();
    // Gives up after a minute of wall-clock time, whatever happened.
    const auto deadline = last + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        if (!window.PollEvents()) break;
        const auto t0 = Clock::now();
        const double cpu0 = ThreadCpuMs();
        const float dt = std::chrono::duration<float>(t0 - last).count();
        last = t0;
        game::LevelLoader* loader = game::LevelLoader::CachedInstance();
        const int runsBefore = loader ? loader->runSteps.runs() : 0;
        e.Step(dt);
        const auto t1 = Clock::now();
        window.SwapBuffers();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        out.frames.push_back(
            {phase, ms, std::chrono::duration<double, std::milli>(t1 - t0).count(),
             window.renderer()->stats().cpuSeconds * 1e3, ThreadCpuMs() - cpu0, "", 0});
        loader = game::LevelLoader::CachedInstance();
        if (loader && loader->runSteps.runs() != runsBefore) {
            out.frames.back().slowestStep = loader->runSteps.slowestOfLastRun().name;
            out.frames.back().slowestStepMs = loader->runSteps.slowestOfLastRun().seconds * 1e3;
        }
        if (phase == Phase::Menu) {
            game::GameManager* gm = game::GameManager::CachedInstance();
            game::UIMenu* menu = game::UIMenu::CachedInstance();
            // A few menu frames first, so the menu's own start-up is not counted as loading.
            if (!pressed && gm && menu && e.scenes.GetSceneByName("Menu") && ++menuFrames > 30) {
                gm->SetMap(map);
                menu->PlayBtn();
                pressed = true;
            }
            if (pressed && LoadingShown()) phase = Phase::Loading;
        } else if (phase == Phase::Loading) {
            ++out.loadingFrames;
            if (!LoadingShown()) phase = Phase::Run;
        } else if (++afterLoading >= runFrames) {
            out.ok = true;
            break;
        }
        // Hold about 60 frames a second, as the game does where no display paces it.
        const double spent = std::chrono::duration<double>(Clock::now() - t0).count();
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000.0));
    }
    e.scenes.DestroyAll();
    return out;
}

const char* Name(Phase p) {
    return p == Phase::Menu ? "menu" : p == Phase::Loading ? "loading" : "run";
}

std::string SlowestStep(const Frame& f) {
    if (f.slowestStep.empty()) return "no loading step";
    char buf[160];
    std::snprintf(buf, sizeof buf, "its slowest loading step \"%s\" %.1f ms", f.slowestStep.c_str(), f.slowestStepMs);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    int map = 1, runs = 3, runFrames = 180;
    bool shaderCache = false, worker = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--map")) map = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--shader-cache")) shaderCache = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--worker")) worker = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--frames")) runFrames = std::max(1, std::atoi(argv[i + 1]));
    }
    // Read by Mesa as each window's display connection is made.
    if (!shaderCache) setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    engine::VirtualDisplay display;
    if (!display.Ensure()) {
        std::fprintf(stderr, "loading_bench: no display (%s)\n", display.error().c_str());
        return 1;
    }
    double worstOverall = 0, worstBuild = 0, worstBuildCpu = 0;
    for (int r = 0; r < runs; ++r) {
        Result res = Measure(map, runFrames, worker);
        if (!res.ok) {
            std::fprintf(stderr, "loading_bench: the run did not start\n");
            return 1;
        }
        // The worst frame from Play on: the loading screen's frames and the run's first ones.
        size_t firstLoading = 0;
        while (firstLoading < res.frames.size() && res.frames[firstLoading].phase == Phase::Menu)
            ++firstLoading;
        size_t worst = firstLoading;
        double worstLoading = 0, worstRun = 0, sumLoading = 0;
        for (size_t i = firstLoading; i < res.frames.size(); ++i) {
            const Frame& f = res.frames[i];
            if (f.ms > res.frames[worst].ms) worst = i;
            if (f.phase == Phase::Loading) {
                worstLoading = std::max(worstLoading, f.ms);
                sumLoading += f.ms;
            } else {
                worstRun = std::max(worstRun, f.ms);
            }
        }
        worstOverall = std::max(worstOverall, res.frames[worst].ms);
        // The last frame of the loading screen builds the run's scene and draws its first picture.
        size_t build = firstLoading;
        for (size_t i = firstLoading; i < res.frames.size(); ++i)
            if (res.frames[i].phase == Phase::Loading) build = i;
        worstBuild = std::max(worstBuild, res.frames[build].ms);
        std::printf(
            "run %d (map %d): loading screen %d frames, worst %.1f ms (mean %.1f ms); first %d run frames, "
            "worst %.1f ms\n",
            r + 1, map, res.loadingFrames, worstLoading,
            res.loadingFrames ? sumLoading / res.loadingFrames : 0, runFrames, worstRun);
        std::printf(
            "  the frame that builds the scene: %.1f ms (its step %.1f ms, its swap %.1f ms, the renderer's "
            "part of both %.1f ms; the main thread's CPU time %.1f ms)\n",
            res.frames[build].ms, res.frames[build].stepMs, res.frames[build].ms - res.frames[build].stepMs,
            res.frames[build].drawMs, res.frames[build].cpuMs);
        worstBuildCpu = std::max(worstBuildCpu, res.frames[build].cpuMs);
        std::printf("  around the worst frame (#%zu after Play):", worst - firstLoading);
        const size_t from = worst >= firstLoading + 5 ? worst - 5 : firstLoading;
        for (size_t i = from; i < std::min(res.frames.size(), worst + 6); ++i)
            std::printf(" %s%.1f%s", i == worst ? "[" : "", res.frames[i].ms, i == worst ? "]" : "");
        std::printf(" ms (%s; its step %.1f ms, its swap %.1f ms; %s)\n", Name(res.frames[worst].phase),
                    res.frames[worst].stepMs, res.frames[worst].ms - res.frames[worst].stepMs,
                    SlowestStep(res.frames[worst]).c_str());
        // The slowest loading step of the whole screen, wherever it fell.
        size_t slowest = firstLoading;
        for (size_t i = firstLoading; i < res.frames.size(); ++i)
            if (res.frames[i].slowestStepMs > res.frames[slowest].slowestStepMs) slowest = i;
        std::printf("  the slowest loading step: #%zu after Play, %s (that frame %.1f ms)\n", slowest - firstLoading,
                    SlowestStep(res.frames[slowest]).c_str(), res.frames[slowest].ms);
    }
    std::printf(
        "worst frame building the scene: %.1f ms (the main thread's CPU time: %.1f ms at most); worst "
        "frame from Play to the run's frame %d: %.1f ms; budget %.0f ms: %s (Mesa's shader cache %s; pipelines "
        "built %s)\n",
        worstBuild, worstBuildCpu, runFrames, worstOverall, kBudgetMs,
        worstOverall <= kBudgetMs ? "met" : "NOT met", shaderCache ? "on" : "off",
        worker ? "on a worker thread" : "in the loading frames");
    return 0;
}
