// What recording a run costs: the time to write one frame (each is handed to the system at once,
// so a crash keeps it), headless (the same step every frame, no input) and in the window (a new
// real step every frame and a finger on the stick), and the size of a 15-minute recording of each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Recorder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "support/TimesReporter.h"

namespace {

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("swarmbreak_bench_") + name)).string();
}

// One frame as the window makes them: a real step a little off 1/60 s, the held finger moving.
void WindowFrame(app::Recorder& rec, engine::Input& input, long i) {
    input.PushPointer({1, engine::PointerEvent::Phase::Move, {200.0f + static_cast<float>(i % 40), 700}});
    rec.Frame(1 / 60.0f + 0.0004f * static_cast<float>(i % 7), 0);
    input.Render(*engine::Engine::Current());
}

void BM_RecordFrameHeadless(benchmark::State& state) {
    app::Recorder rec;
    std::string error;
    if (!rec.Open(TempFile("headless.rec"), app::RunSetup{}, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) rec.Frame(1 / 60.0f, 0);
}

void BM_RecordFrameWindow(benchmark::State& state) {
    engine::Engine e;
    engine::Input& input = engine::Input::Get(e);
    app::Recorder rec;
    std::string error;
    if (!rec.Open(TempFile("window.rec"), app::RunSetup{}, error)) state.SkipWithError(error.c_str());
    rec.Attach(input);
    input.PushPointer({1, engine::PointerEvent::Phase::Down, {200, 700}});
    long i = 0;
    for (auto _ : state) WindowFrame(rec, input, i++);
    rec.Detach(input);
}

BENCHMARK(BM_RecordFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordFrameWindow)->Unit(benchmark::kMicrosecond);

// Bytes of a 15-minute run at 60 frames a second.
uint64_t FifteenMinutes(bool window) {
    engine::Engine e;
    engine::Input& input = engine::Input::Get(e);
    app::Recorder rec;
    std::string error;
    if (!rec.Open(TempFile("size.rec"), app::RunSetup{}, error)) return 0;
    rec.Attach(input);
    const long frames = 15 * 60 * 60;
    for (long i = 0; i < frames; ++i) {
        if (window)
            WindowFrame(rec, input, i);
        else
            rec.Frame(1 / 60.0f, 0);
        if (i % (30 * 60) == 0) rec.Digest(rec.frames(), 0x1234);
    }
    rec.Detach(input);
    rec.Finish(0x1234);
    return rec.bytes();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const uint64_t headless = FifteenMinutes(false), window = FifteenMinutes(true);
    std::printf(
        "\na 15-minute recording: %.1f KiB headless, %.1f KiB in the window with a finger always moving\n",
        headless / 1024.0, window / 1024.0);
    std::printf("under 1 MB: %s\n", window < 1000000 && headless < 1000000 ? "yes" : "NO");
    for (const char* f : {"headless.rec", "window.rec", "size.rec"}) std::filesystem::remove(TempFile(f));
    benchmark::Shutdown();
    return 0;
}
