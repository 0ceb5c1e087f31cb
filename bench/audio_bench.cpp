// Start-up cost of the game's sounds: synthesizing all 50 clips of the sound bank (four looping
// tunes and 46 effects) from their recipes. The baseline renders the same number of seconds of a
// bare sine tone, the cheapest sound there is, in the same run.
#include <benchmark/benchmark.h>

#include "support/TimesReporter.h"

#include <cstdio>

#include "engine/audio/Synth.h"
#include "game/content/SoundBank.h"
#include "game/shell/AudioManager.h"

namespace {

using game::content::SoundBank;

double BankSeconds() {
    double s = 0;
    for (const auto& c : SoundBank::Clips()) s += c->length();
    return s;
}

size_t BankBytes() {
    size_t b = 0;
    for (const auto& c : SoundBank::Clips()) b += c->bytes();
    return b;
}

void BM_SoundBank(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < game::kSoundTypeCount; ++i) {
            engine::AudioClip c = SoundBank::Make(static_cast<game::soundType>(i));
            benchmark::DoNotOptimize(c.samples.data());
        }
}

void BM_MusicOnly(benchmark::State& state) {
    const game::soundType tracks[] = {game::soundType::BGMap1, game::soundType::BGMap2, game::soundType::BGMap3,
                                      game::soundType::MENU_BGM};
    for (auto _ : state)
        for (auto t : tracks) {
            engine::AudioClip c = SoundBank::Make(t);
            benchmark::DoNotOptimize(c.samples.data());
        }
}

void BM_BareSine(benchmark::State& state) {
    const float seconds = static_cast<float>(BankSeconds());
    for (auto _ : state) {
        engine::Synth s(SoundBank::kSampleRate);
        engine::AudioClip c = s.ToClip("sine", s.Tone(engine::Wave::Sine, 440, seconds));
        benchmark::DoNotOptimize(c.samples.data());
    }
}

BENCHMARK(BM_SoundBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Milliseconds, the unit the benchmarks report in.
    const double bank = reporter.Time("BM_SoundBank"), sine = reporter.Time("BM_BareSine");
    if (bank > 0 && sine > 0) {
        std::printf("\nsound bank %.1f ms for %.1f s of sound in %.2f MiB; bare sine of the same length %.1f ms: "
                    "bank/sine = %.1f\n",
                    bank, BankSeconds(), BankBytes() / (1024.0 * 1024.0), sine, bank / sine);
        std::printf("budget: the whole bank well under 1 s on one core (under 250 ms): %s\n",
                    bank < 250 ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
