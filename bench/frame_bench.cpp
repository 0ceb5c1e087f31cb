// One frame of the engine with the load of a busy run: 10,000 batched components, 1,000 running
// timed sequences and 1,000 running tweens. The baseline is the same 10,000 components receiving
// their own engine callbacks instead of the batch service's calls, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "support/TimesReporter.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/MonoBatchService.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kSequences = 1000;
constexpr int kTweens = 1000;

// Takes what the physics callbacks and the sequences add, so their work has a result that the
// timed loop hands to DoNotOptimize.
float g_sink = 0;

struct Batched : game::BatchedBehaviour {
    float v = 0;
    void BatchedFrame() override { v += 1.0f; }
    void BatchedPhysicsStep() override { g_sink += v * 0.5f; }
};

// The bodies match Batched line for line, so the two benchmarks differ in how the calls arrive and
// not in the work done.
struct OwnCallbacks : engine::Component {
    float v = 0;
    void Update() override { v += 1.0f; }
    void FixedUpdate() override { g_sink += v * 0.5f; }
};

struct Sequencer : engine::Component {
    // Never finishes: each round waits out the given time, adds one, then yields until the next
    // frame, so the number of running sequences stays constant while frames are timed.
    engine::Sequence Loop(float wait) {
        for (;;) {
            co_await engine::WaitForSeconds(wait);
            g_sink += 1;
            co_await engine::NextFrame();
        }
    }
};

template <class T>
std::unique_ptr<engine::Engine> MakeWorld(bool withBatchService) {
    auto e = std::make_unique<engine::Engine>(3);
    if (withBatchService) e->CreateGameObject("service")->AddComponent<game::MonoBatchService>();
    for (int i = 0; i < kComponents; ++i) e->CreateGameObject("c")->AddComponent<T>();
    auto* host = e->CreateGameObject("sequences")->AddComponent<Sequencer>();
    // Waits run from 0.05 s to 0.099 s in 50 steps (i = 0 and i = 50 both get 0.05), which spreads
    // the wake-ups over different frames instead of resuming all the sequences at once.
    for (int i = 0; i < kSequences; ++i) host->StartCoroutine(host->Loop(0.05f + 0.001f * (i % 50)));
    for (int i = 0; i < kTweens; ++i) {
        auto* go = e->CreateGameObject("t");
        // Endless yoyo loops keep every tween alive through the measurement. One pass lasts 1 s,
        // so the 120 warm-up frames (2 s) cover a pass out and a pass back.
        engine::Tweens::Move(&go->transform, engine::Vec3(i % 7, 0, 5), 1.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            ->SetEase(engine::Ease::InOutSine);
    }
    // Warm up: Start calls, pools grown, first loops done.
    for (int i = 0; i < 120; ++i) e->Step(1.0f / 60);
    return e;
}

template <class T>
void Frame(benchmark::State& state, bool withBatchService) {
    // Built and warmed up before the timed loop, so object creation and first-frame work stay out
    // of the figures.
    auto e = MakeWorld<T>(withBatchService);
    for (auto _ : state) {
        e->Step(1.0f / 60);
        benchmark::DoNotOptimize(g_sink);
    }
    // Inverting the rate gives time per component: a 1 ms frame over 10,000 components reads as
    // 100 ns. The sequences' and tweens' share of the frame is included.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

void BM_FrameBatched(benchmark::State& s) { Frame<Batched>(s, true); }
void BM_FrameOwnCallbacks(benchmark::State& s) { Frame<OwnCallbacks>(s, false); }

BENCHMARK(BM_FrameBatched)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FrameOwnCallbacks)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Microseconds per frame, the unit both benchmarks report in.
    const double batched = reporter.Time("BM_FrameBatched"), own = reporter.Time("BM_FrameOwnCallbacks");
    // Both times must be positive before the ratio is formed, which keeps a zero out of the
    // division.
    if (batched > 0 && own > 0) {
        std::printf("\nbatched frame %.3f ms, own-callback frame %.3f ms: batched/own = %.2f\n", batched / 1000,
                    own / 1000, batched / own);
        // Only the batched frame is held to the budget, and exactly 2 ms counts as not met. The
        // verdict is just printed; the exit code stays 0.
        std::printf("budget: the whole frame must stay under 2 ms on one core: %s\n",
                    batched / 1000 < 2.0 ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
