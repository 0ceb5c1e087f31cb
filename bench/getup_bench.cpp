// The character's stand-up blend: one physics step of a knocked-down peasant blending every bone
// of its rig from the fallen pose toward the first frame of its stand-up clip. The stand-up poses
// were sampled when the character was built, so a step only interpolates local transforms.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/content/CharacterTemplate.h"
#include "game/player/AnimCharacterGettingUp.h"
#include "game/player/CharacterBase.h"

namespace {

void BM_CharacterGetUpBlendStep(benchmark::State& state) {
    engine::Engine e;
    game::CharacterBase* character = game::content::BuildCharacter(e);
    auto* getUp = character->playerSelf->gameObject->GetComponent<game::AnimCharacterGettingUp>();
    getUp->AnimatorOn(false);
    getUp->RootBone->SetRotation(engine::math::Euler(0, 0, 180));
    getUp->EnableRagdoll();
    getUp->ResettingBonesBehaviour();  // takes the fallen pose, as the first blend step does
    for (auto _ : state) {
        getUp->elapsedResetBonesTime = 0.25f;  // stays inside the blend
        getUp->ResettingBonesBehaviour();
        benchmark::DoNotOptimize(getUp->RootBone->localPosition());
    }
    state.counters["bones"] = static_cast<double>(getUp->bones.size());
}
BENCHMARK(BM_CharacterGetUpBlendStep);

}  // namespace

BENCHMARK_MAIN();
