// A full wave on screen (app/CrowdScene: 300 enemy rigs of 12 low-poly parts walking about an
// arena with 100 decorations and a ground), drawn at 540 x 960 in a real window (on a private
// Xvfb when there is no display) through Mesa's software GL.
//
// Each iteration is one whole frame: the engine's step (simulation, then the renderer's draw)
// and the buffer swap. Reported per frame: frames per second, the simulation's share and the
// rendering's share of CPU time. The baseline draws the same scene with one call per part;
// another keeps every part at full detail however small; the last steps the same scene with no
// renderer at all.
//
// Mesa's software rasteriser (llvmpipe) draws on worker threads: one per core the process may
// run on, unless LP_NUM_THREADS says otherwise. The benchmark prints how many it used and runs
// itself once more with LP_NUM_THREADS=1, to give the one-thread figure beside it.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CrowdScene.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualDisplay.h"

using namespace engine;

namespace {

constexpr int kRigs = app::CrowdScene::kRigs;
constexpr int kPartsPerRig = app::CrowdScene::kPartsPerRig;
constexpr int kDecorations = app::CrowdScene::kDecorations;
constexpr float kFrame = 1.0f / 60.0f;

struct Arena {
    std::unique_ptr<Engine> e;
    std::unique_ptr<Window> window;
    int parts = 0;

    bool Build(bool withWindow) {
        e = std::make_unique<Engine>(7);
        if (withWindow) {
            window = std::make_unique<Window>(*e);
            if (!window->Open("render bench", Window::kDefaultWidth, Window::kDefaultHeight, false)) return false;
            window->SetVSync(false);  // measure the frame, not the display
        }
        parts = app::CrowdScene::Build(*e);
        for (int i = 0; i < 30; ++i) Frame();  // warm: meshes uploaded, buffers grown
        return true;
    }

    void Frame() {
        if (window) window->PollEvents();
        e->Step(kFrame);
        if (window) window->SwapBuffers();
    }
};

std::unique_ptr<VirtualDisplay> g_display;

using Clock = std::chrono::steady_clock;

void RunRendered(benchmark::State& state, bool instancing, bool levelOfDetail = true) {
    Arena arena;
    if (!arena.Build(true)) {
        state.SkipWithError("no window");
        return;
    }
    Renderer& r = *arena.window->renderer();
    r.instancing = instancing;
    if (!levelOfDetail) r.lodLevel1Pixels = r.lodLevel2Pixels = 0;
    arena.Frame();
    double sim = 0, render = 0, wall = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        arena.window->PollEvents();
        arena.e->Step(kFrame);
        auto t1 = Clock::now();
        double drawInStep = r.stats().cpuSeconds;
        arena.window->SwapBuffers();
        auto t2 = Clock::now();
        double step = std::chrono::duration<double>(t1 - t0).count();
        sim += step - drawInStep;
        render += drawInStep + std::chrono::duration<double>(t2 - t1).count();
        wall += std::chrono::duration<double>(t2 - t0).count();
        ++frames;
    }
    state.counters["fps"] = frames / wall;
    state.counters["sim_ms"] = sim / frames * 1e3;
    state.counters["render_ms"] = render / frames * 1e3;
    state.counters["draws"] = r.stats().drawCalls;
    state.counters["visible_parts"] = r.stats().instances;
    state.counters["parts"] = arena.parts;
}

void BM_RenderInstanced(benchmark::State& state) { RunRendered(state, true); }
BENCHMARK(BM_RenderInstanced)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RenderOneDrawPerPart(benchmark::State& state) { RunRendered(state, false); }
BENCHMARK(BM_RenderOneDrawPerPart)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

// Instanced, but every part keeps its full mesh however small it is on screen.
void BM_RenderInstancedFullDetail(benchmark::State& state) { RunRendered(state, true, false); }
BENCHMARK(BM_RenderInstancedFullDetail)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same frames with no window and no renderer: what the game costs before anything is drawn.
void BM_SimulationOnly(benchmark::State& state) {
    Arena arena;
    arena.Build(false);
    for (auto _ : state) arena.e->Step(kFrame);
}
BENCHMARK(BM_SimulationOnly)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")) {
                auto& m = results[r.run_name.function_name];
                m["time"] = r.GetAdjustedRealTime();
                for (auto& [name, c] : r.counters) m[name] = c.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<std::string, double>> results;
};

// The rasteriser's threads as llvmpipe counts them: LP_NUM_THREADS when set, otherwise one per
// core this process may run on.
int RasterizerThreads() {
    if (const char* env = std::getenv("LP_NUM_THREADS"); env && *env) return std::atoi(env);
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

constexpr const char* kChildEnv = "SWARMBREAK_RENDER_BENCH_CHILD";
constexpr const char* kChildTag = "one-thread-result";

// The instanced and one-draw-per-part frames again in a child with one rasteriser thread; false
// when it could not be run.
bool RunOneThreadChild(double& fps, double& renderMs, double& baseFps, double& baseRenderMs) {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0) return false;
    exe[n] = 0;
    const std::string command = std::string("LP_NUM_THREADS=1 ") + kChildEnv + "=1 '" + exe +
                                "' --benchmark_filter='^BM_Render(Instanced|OneDrawPerPart)/' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char line[512];
    bool found = false;
    while (std::fgets(line, sizeof(line), pipe))
        if (std::strncmp(line, kChildTag, std::strlen(kChildTag)) == 0)
            found = std::sscanf(line + std::strlen(kChildTag), "%lf %lf %lf %lf", &fps, &renderMs, &baseFps,
                                &baseRenderMs) == 4;
    return pclose(pipe) == 0 && found;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_display = std::make_unique<VirtualDisplay>();
    if (!g_display->Ensure()) std::fprintf(stderr, "render_bench: no display (%s)\n", g_display->error().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& res = reporter.results;
    if (res.count("BM_RenderInstanced") && res.count("BM_RenderOneDrawPerPart")) {
        auto& inst = res["BM_RenderInstanced"];
        auto& base = res["BM_RenderOneDrawPerPart"];
        std::printf("\n%d rigs x %d parts + %d decorations + ground at 540 x 960\n", kRigs, kPartsPerRig, kDecorations);
        std::printf("instanced:      %6.1f fps  (simulation %.2f ms, rendering %.2f ms, %.0f draws)\n", inst["fps"],
                    inst["sim_ms"], inst["render_ms"], inst["draws"]);
        std::printf("one draw/part:  %6.1f fps  (simulation %.2f ms, rendering %.2f ms, %.0f draws)\n", base["fps"],
                    base["sim_ms"], base["render_ms"], base["draws"]);
        std::printf("instanced / one draw per part: %.2fx frames per second, %.2fx less rendering time\n",
                    inst["fps"] / base["fps"], base["render_ms"] / inst["render_ms"]);
        if (res.count("BM_RenderInstancedFullDetail")) {
            auto& full = res["BM_RenderInstancedFullDetail"];
            std::printf("instanced, no coarse meshes for small parts: %6.1f fps (rendering %.2f ms)\n", full["fps"],
                        full["render_ms"]);
        }
        if (res.count("BM_SimulationOnly"))
            std::printf("simulation alone (no renderer): %.2f ms a frame\n", res["BM_SimulationOnly"]["time"]);
        std::printf("target: 60 fps -> %s\n", inst["fps"] >= 60 ? "met" : "NOT met");
        const int threads = RasterizerThreads();
        if (std::getenv(kChildEnv)) {
            std::printf("%s %f %f %f %f\n", kChildTag, inst["fps"], inst["render_ms"], base["fps"], base["render_ms"]);
        } else {
            std::printf("software rasterizer threads: %d (%s)\n", threads,
                        std::getenv("LP_NUM_THREADS") ? "LP_NUM_THREADS" : "one per core this process may use");
            double fps1 = 0, render1 = 0, baseFps1 = 0, baseRender1 = 0;
            if (threads != 1 && RunOneThreadChild(fps1, render1, baseFps1, baseRender1)) {
                std::printf("one thread (LP_NUM_THREADS=1): instanced %.1f fps (rendering %.2f ms), one draw/part "
                            "%.1f fps (rendering %.2f ms)\n",
                            fps1, render1, baseFps1, baseRender1);
                std::printf("%d threads / one thread: %.2fx frames per second instanced\n", threads,
                            inst["fps"] / fps1);
            } else if (threads != 1) {
                std::printf("one thread (LP_NUM_THREADS=1): could not be measured\n");
            }
        }
    }
    benchmark::Shutdown();
    g_display.reset();
    return 0;
}
