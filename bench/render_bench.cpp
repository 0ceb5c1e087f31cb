// A full wave on screen: 300 enemy rigs of 12 low-poly parts (boxes, capsules, spheres in five
// body colours) walking about an arena with 100 decorations and a ground, drawn at 540 x 960 in a
// real window (on a private Xvfb when there is no display) through Mesa's software GL.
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

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualDisplay.h"

using namespace engine;

namespace {

constexpr int kRigs = 300;
constexpr int kPartsPerRig = 12;
constexpr int kDecorations = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kArenaX = 22, kArenaZ = 34;

const Color kBodies[] = {Color::FromRGB(235, 80, 70), Color::FromRGB(120, 90, 220), Color::FromRGB(250, 180, 50),
                         Color::FromRGB(70, 190, 120), Color::FromRGB(60, 160, 230)};
const Color kDark = Color::FromRGB(60, 55, 75);
const Color kEye = Color::FromRGB(250, 250, 245);

// Wanders between random points and swings its limbs, as an enemy's walk cycle would.
class Walker : public Component {
public:
    Transform* limbs[4] = {};
    Transform* body = nullptr;
    Vec3 target{0, 0, 0};
    float speed = 2.5f;
    float phase = 0;

    void Update() override {
        const float dt = engine().time.deltaTime;
        Transform* t = transform();
        Vec3 pos = t->position();
        Vec3 to = target - pos;
        to.y = 0;
        if (glm::length(to) < 0.5f) {
            target = Vec3(engine().random.Range(-kArenaX, kArenaX), 0, engine().random.Range(-kArenaZ, kArenaZ));
            return;
        }
        Vec3 dir = glm::normalize(to);
        t->SetPositionAndRotation(pos + dir * speed * dt,
                                  math::RotateTowards(t->rotation(), math::LookRotation(dir), 360 * dt));
        phase += dt * 8;
        float swing = std::sin(phase) * 35;
        limbs[0]->SetLocalEulerAngles(Vec3(swing, 0, 0));
        limbs[1]->SetLocalEulerAngles(Vec3(-swing, 0, 0));
        limbs[2]->SetLocalEulerAngles(Vec3(-swing, 0, 0));
        limbs[3]->SetLocalEulerAngles(Vec3(swing, 0, 0));
        body->SetLocalPosition(Vec3(0, 1.05f + std::abs(std::sin(phase)) * 0.08f, 0));
    }
};

MeshRenderer* Part(Engine& e, Transform* parent, MeshShape shape, Color color, Vec3 localPos) {
    GameObject* go = e.CreateGameObject("part", parent);
    go->transform.SetLocalPosition(localPos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = shape;
    r->material.color = color;
    return r;
}

void BuildRig(Engine& e, int index) {
    GameObject* root = e.CreateGameObject("enemy");
    root->transform.SetPosition(Vec3(e.random.Range(-kArenaX, kArenaX), 0, e.random.Range(-kArenaZ, kArenaZ)));
    root->AddComponent<BlobShadow>()->size = 1.4f;
    auto* walker = root->AddComponent<Walker>();
    walker->target = root->transform.position();
    walker->phase = static_cast<float>(index) * 0.37f;
    const Color body = kBodies[index % 5];
    // Body: torso, belly, head, two eyes, a pack.
    Transform* torso = &Part(e, &root->transform, MeshShape::Box(Vec3(0.8f, 0.7f, 0.5f)), body, Vec3(0, 1.05f, 0))
                            ->gameObject->transform;
    Part(e, torso, MeshShape::Box(Vec3(0.6f, 0.3f, 0.45f)), kDark, Vec3(0, -0.4f, 0));
    Part(e, torso, MeshShape::Sphere(0.32f, 8), body, Vec3(0, 0.6f, 0));
    Part(e, torso, MeshShape::Sphere(0.08f, 6), kEye, Vec3(-0.12f, 0.65f, 0.28f));
    Part(e, torso, MeshShape::Sphere(0.08f, 6), kEye, Vec3(0.12f, 0.65f, 0.28f));
    Part(e, torso, MeshShape::Box(Vec3(0.5f, 0.45f, 0.2f)), kDark, Vec3(0, 0.05f, -0.33f));
    // Limbs swing from shoulders and hips; each carries a capsule and a hand or foot.
    Transform* limbs[4];
    const Vec3 joints[4] = {{-0.5f, 1.3f, 0}, {0.5f, 1.3f, 0}, {-0.2f, 0.6f, 0}, {0.2f, 0.6f, 0}};
    for (int i = 0; i < 4; ++i) {
        GameObject* joint = e.CreateGameObject("joint", &root->transform);
        joint->transform.SetLocalPosition(joints[i]);
        limbs[i] = &joint->transform;
        Part(e, limbs[i], MeshShape::Capsule(0.11f, 0.6f, 6), i < 2 ? body : kDark, Vec3(0, -0.3f, 0));
    }
    for (int i = 2; i < 4; ++i) Part(e, limbs[i], MeshShape::Box(Vec3(0.2f, 0.12f, 0.3f)), kDark, Vec3(0, -0.58f, 0.05f));
    for (int i = 0; i < 4; ++i) walker->limbs[i] = limbs[i];
    walker->body = torso;
}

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
        GameObject* cam = e->CreateGameObject("camera");
        cam->AddComponent<Camera>()->fieldOfView = 55;
        cam->transform.SetPosition(Vec3(0, 48, -44));
        cam->transform.LookAt(Vec3(0, 0, 4));
        GameObject* sun = e->CreateGameObject("sun");
        sun->AddComponent<Light>();
        sun->transform.SetEulerAngles(Vec3(55, 30, 0));

        Part(*e, nullptr, MeshShape::Plane(140, 140, 1), Color::FromRGB(130, 200, 100), Vec3(0, 0, 0));
        const MeshShape decor[] = {MeshShape::Cylinder(0.8f, 0.6f, 6), MeshShape::Cone(0.9f, 2.2f, 6),
                                   MeshShape::Box(Vec3(1, 1, 1)), MeshShape::Sphere(0.7f, 6)};
        const Color decorColors[] = {Color::FromRGB(150, 150, 165), Color::FromRGB(60, 150, 80),
                                     Color::FromRGB(180, 140, 90)};
        for (int i = 0; i < kDecorations; ++i) {
            Vec3 p(e->random.Range(-30.0f, 30.0f), 0.5f, e->random.Range(-40.0f, 50.0f));
            Part(*e, nullptr, decor[i % 4], decorColors[i % 3], p);
        }
        for (int i = 0; i < kRigs; ++i) BuildRig(*e, i);
        parts = 1 + kDecorations + kRigs * kPartsPerRig;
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
