// Cost of animating a full wave: 300 rigs of 12 bones on a looping one-second clip, one frame
// (every animator's Update) per iteration. The naive baseline does the same sampling but finds
// each bone by name every frame, which is what binding tracks once saves.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "support/TimesReporter.h"
#include "tests/support/CountedAllocations.h"

using namespace engine;

// Every allocation in the process is counted, so the run shows that a frame allocates nothing.
namespace {
std::atomic<long>& g_allocations = countedalloc::allocations;
}

namespace {

constexpr int kRigs = 300;
constexpr int kBones = 12;
constexpr float kFrame = 1.0f / 60.0f;

struct BoneDef {
    const char* name;
    int parent;  // index into kSkeleton, -1 for the rig's own object
};
constexpr BoneDef kSkeleton[kBones] = {
    {"Root_M", -1}, {"Spine1_M", 0},   {"Chest_M", 1}, {"Neck_M", 2}, {"Head_M", 3}, {"Shoulder_L", 2},
    {"Elbow_L", 5}, {"Shoulder_R", 2}, {"Elbow_R", 7}, {"Hip_L", 0},  {"Knee_L", 9}, {"Hip_R", 0},
};

// Four rotation keys on every bone (the last equal to the first so the loop is seamless) and four
// position keys on the hips, as the run cycle has.
AnimationClip MakeRunClip() {
    AnimationClip clip("run", 1.0f, true);
    for (int b = 0; b < kBones; ++b) {
        float swing = 10.0f + 3.0f * static_cast<float>(b);
        clip.AddRotationKey(kSkeleton[b].name, 0.0f, math::Euler(swing, 0, 0))
            .AddRotationKey(kSkeleton[b].name, 1.0f / 3, math::Euler(-swing, swing * 0.5f, 0))
            .AddRotationKey(kSkeleton[b].name, 2.0f / 3, math::Euler(0, -swing * 0.5f, swing * 0.25f))
            .AddRotationKey(kSkeleton[b].name, 1.0f, math::Euler(swing, 0, 0));
    }
    clip.AddPositionKey("Root_M", 0.0f, Vec3(0, 1.0f, 0))
        .AddPositionKey("Root_M", 1.0f / 3, Vec3(0, 1.05f, 0.02f))
        .AddPositionKey("Root_M", 2.0f / 3, Vec3(0, 0.98f, -0.02f))
        .AddPositionKey("Root_M", 1.0f, Vec3(0, 1.0f, 0));
    return clip;
}

GameObject* MakeRig(Engine& e, int index) {
    GameObject* root = e.CreateGameObject("Enemy" + std::to_string(index));
    Transform* bones[kBones];
    for (int b = 0; b < kBones; ++b) {
        Transform* parent = kSkeleton[b].parent < 0 ? &root->transform : bones[kSkeleton[b].parent];
        bones[b] = &e.CreateGameObject(kSkeleton[b].name, parent)->transform;
    }
    return root;
}

// Same sampling as the animator, with a by-name search through the rig for every track, every frame.
struct NaiveAnimator : Component {
    const AnimationClip* clip = nullptr;
    float time = 0;
    void Update() override {
        time = clip->ClipTime(time + engine().time.deltaTime);
        for (const BoneTrack& track : clip->tracks) {
            Transform* t = gameObject->transform.FindDescendant(track.boneName);
            if (!t) continue;
            if (!track.positionKeys.empty())
                t->SetLocalPosition(AnimationClip::Evaluate(track.positionKeys, time));
            if (!track.rotationKeys.empty())
                t->SetLocalRotation(AnimationClip::Evaluate(track.rotationKeys, time));
        }
    }
};

void RunFrames(benchmark::State& state, Engine& e) {
    e.Step(kFrame);  // binds every rig
    const long before = g_allocations.load();
    for (auto _ : state) e.Step(kFrame);
    const long allocations = g_allocations.load() - before;
    state.counters["per_rig"] = benchmark::Counter(
        kRigs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_AnimatorFrame(benchmark::State& state) {
    Engine e;
    AnimationClip run = MakeRunClip();
    for (int i = 0; i < kRigs; ++i) {
        auto* a = MakeRig(e, i)->AddComponent<Animator>();
        a->AddState("Run", &run);
        a->Play("Run", static_cast<float>(i) / kRigs);  // a crowd does not step in unison
    }
    RunFrames(state, e);
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

void BM_NaiveFrame(benchmark::State& state) {
    Engine e;
    AnimationClip run = MakeRunClip();
    for (int i = 0; i < kRigs; ++i) {
        auto* a = MakeRig(e, i)->AddComponent<NaiveAnimator>();
        a->clip = &run;
        a->time = static_cast<float>(i) / kRigs;
    }
    RunFrames(state, e);
}
BENCHMARK(BM_NaiveFrame)->Unit(benchmark::kMicrosecond);

using RatioReporter = bench::TimesReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto bound = reporter.realTime.find("BM_AnimatorFrame");
    auto naive = reporter.realTime.find("BM_NaiveFrame");
    if (bound != reporter.realTime.end() && naive != reporter.realTime.end() && bound->second > 0)
        std::printf("naive / bound frame time: %.2fx (%d rigs of %d bones)\n", naive->second / bound->second,
                    kRigs, kBones);
    benchmark::Shutdown();
    return 0;
}
