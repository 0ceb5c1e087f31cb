// The enemies' stand-up blend: a crowd of knocked-back farmers, every one blending all the bones
// of its rig from the fallen pose toward the first frame of its stand-up clip in the same physics
// step. The stand-up poses were taken when each enemy was made, so a step only interpolates
// local transforms. The baseline, measured in the same run, samples the stand-up clip onto the
// rig again at every step to learn the pose it blends toward.
#include <benchmark/benchmark.h>

#include "support/TimesReporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/content/EnemyTemplates.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/player/BoneTransform.h"

namespace {

constexpr int kEnemies = 200;

struct Crowd {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>(3);
    std::vector<game::EnemyAnimator*> enemies;
};

// Every enemy knocked back and one blend step in, so the fallen pose is taken.
Crowd MakeCrowd() {
    Crowd c;
    const engine::Template& farmer = *game::content::EnemyTemplate(game::MonsterType::Farmer);
    for (int i = 0; i < kEnemies; ++i) {
        engine::GameObject* go = c.e->Instantiate(farmer);
        go->transform.SetPosition(engine::Vec3(static_cast<float>(i % 20) * 2, 0, static_cast<float>(i / 20) * 2));
        auto* anim = go->GetComponent<game::EnemyAnimator>();
        anim->EnableRagdoll();
        anim->RootBone->SetRotation(engine::math::Euler(0, static_cast<float>(i * 17), 90));
        anim->ResettingBonesBehaviour();
        c.enemies.push_back(anim);
    }
    return c;
}

void Report(benchmark::State& state) {
    state.counters["per_enemy"] = benchmark::Counter(
        kEnemies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EnemyGetUpBlendStep(benchmark::State& state) {
    Crowd c = MakeCrowd();
    for (auto _ : state) {
        for (game::EnemyAnimator* anim : c.enemies) {
            anim->elapsedResetBonesTime = 0.25f;  // stays inside the blend
            anim->ResettingBonesBehaviour();
        }
        benchmark::DoNotOptimize(c.enemies.back()->RootBone->localPosition());
    }
    Report(state);
    state.counters["bones"] = static_cast<double>(c.enemies.front()->bones.size());
}
BENCHMARK(BM_EnemyGetUpBlendStep)->Unit(benchmark::kMicrosecond);

void BM_NaiveResampleStep(benchmark::State& state) {
    Crowd c = MakeCrowd();
    const engine::AnimationClip& faceUp = game::content::HumanoidClips().faceUp;
    std::vector<game::BoneTransform> standUp;
    for (auto _ : state) {
        for (game::EnemyAnimator* anim : c.enemies) {
            anim->animator->Sample(faceUp, 0);
            anim->PopulateBoneTransforms(standUp);
            const float t = 0.25f + 0.02f;
            for (size_t i = 0; i < anim->bones.size(); ++i) {
                const game::BoneTransform& from = anim->ragdollBoneTransforms[i];
                engine::Quat to = standUp[i].Rotation;
                if (glm::dot(from.Rotation, to) < 0) to = -to;
                anim->bones[i]->SetLocalPosition(from.Position + (standUp[i].Position - from.Position) * t);
                anim->bones[i]->SetLocalRotation(glm::normalize(from.Rotation * (1 - t) + to * t));
            }
        }
        benchmark::DoNotOptimize(c.enemies.back()->RootBone->localPosition());
    }
    Report(state);
}
BENCHMARK(BM_NaiveResampleStep)->Unit(benchmark::kMicrosecond);

using RatioReporter = bench::TimesReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto blend = reporter.realTime.find("BM_EnemyGetUpBlendStep");
    auto naive = reporter.realTime.find("BM_NaiveResampleStep");
    if (blend != reporter.realTime.end() && naive != reporter.realTime.end() && blend->second > 0)
        std::printf("naive re-sampling / stored poses, per step: %.2fx (%d enemies blending, %.3f us per enemy)\n",
                    naive->second / blend->second, kEnemies, blend->second / kEnemies);
    benchmark::Shutdown();
    return 0;
}
