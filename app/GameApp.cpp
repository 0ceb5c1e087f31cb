#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Autopilot.h"
#include "app/CampaignPilot.h"
#include "app/Recorder.h"
#include "app/Replayer.h"
#include "app/RunDigest.h"
#include "app/RunReport.h"
#include "app/ServiceJournal.h"
#include "app/WebDebug.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/Window.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/UISystem.h"
#include "game/content/Scenes.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/services/AdsApplovinManager.h"
#include "game/shell/GameLoader.h"
#include "game/ui/UIMenu.h"

namespace app {
namespace {

bool SetUpDataFolder(const Options& o) {
    engine::Storage::SetDataFolder(o.dataDir.empty() ? engine::Storage::DefaultDataFolder() : o.dataDir);
    if (!engine::Storage::EnsureFolder(engine::Storage::DataFolder())) {
        std::fprintf(stderr, "swarmbreak: cannot use the data folder %s\n", engine::Storage::DataFolder().c_str());
        return false;
    }
    engine::Preferences::Reload();
    engine::Log::OpenFile(engine::Storage::DataFolder() + "/swarmbreak.log");
    engine::Log::Info("Swarmbreak starting; data folder " + engine::Storage::DataFolder());
    return true;
}

// --map N (and a headless autopilot): as soon as the menu is up, map N is chosen and Play pressed,
// as a player would, whether or not the profile has opened that map yet.
class MapStarter {
public:
    MapStarter(int map, int wave) : map_(map), wave_(wave) {}
    void Tick(engine::Engine& e) {
        if (started_) return;
        game::GameManager* gm = game::GameManager::CachedInstance();
        game::UIMenu* menu = game::UIMenu::CachedInstance();
        if (!gm || !menu || !e.scenes.GetSceneByName("Menu")) return;
        gm->SetMap(map_);
        gm->startWave = wave_ - 1;
        menu->PlayBtn();
        started_ = true;
    }

private:
    int map_;
    int wave_;
    bool started_ = false;
};

// --uneven-steps: the spread of a window's frame times, from a generator of its own so the game's
// draws stay as they are: half to one and a half times the step, one step in fifty up to six and
// a half times (a hitch).
class UnevenSteps {
public:
    explicit UnevenSteps(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        const float u = static_cast<float>(state_ >> 8) / 16777216.0f;
        return 0.5f + u * (state_ % 50 == 0 ? 6.0f : 1.0f);
    }

private:
    uint32_t state_;
};

}  // namespace

int RunGame(const Options& given) {
    Options o = given;
    // A replay runs on the recorded choices and files, in a data folder of its own.
    std::unique_ptr<Replayer> replay;
    std::string replayFolder;
    if (!o.replay.empty()) {
        replay = std::make_unique<Replayer>();
        std::string error;
        if (!replay->Load(o.replay, error)) {
            std::fprintf(stderr, "swarmbreak: cannot replay %s: %s\n", o.replay.c_str(), error.c_str());
            return 1;
        }
        replay->setup.ApplyTo(o);
        std::error_code ec;
        replayFolder = (std::filesystem::temp_directory_path(ec) /
                        ("swarmbreak-replay-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                           .string();
        if (!engine::Storage::EnsureFolder(replayFolder) || !replay->WriteDataFolder(replayFolder, error)) {
            std::fprintf(stderr, "swarmbreak: cannot replay %s: %s\n", o.replay.c_str(), error.c_str());
            return 1;
        }
        o.dataDir = replayFolder;
    }
    if (!SetUpDataFolder(o)) return 1;

    engine::AudioSystem::useDevice = !o.headless;
    // What the phone services tell a recorded or replayed run goes through this; it outlives the
    // engine, whose services may still report while they stop.
    std::unique_ptr<ServiceJournal> journal;
    engine::Engine e(o.seed);
    std::unique_ptr<engine::Window> window;
    if (!o.headless) {
        window = std::make_unique<engine::Window>(e);
        if (!window->Open("Swarmbreak")) {
            std::fprintf(stderr, "swarmbreak: cannot open the game window (no display?); try --headless\n");
            return 1;
        }
    }
    engine::UISystem::Get(e).drawingEnabled = !o.headless || o.asWatched;
    e.skipUnseenWork = o.headless && !o.asWatched;
    engine::Input& input = engine::Input::Get(e);
    Recorder recorder;
    // The window records every run on its own; the last three stay in the data folder's replays/.
    const std::string replays = engine::Storage::DataFolder() + "/replays";
    if (o.record.empty() && !o.headless && !replay && engine::Storage::EnsureFolder(replays)) {
        o.record = Recorder::TimedName(replays, "run-");
        Recorder::KeepNewest(replays, "run-", 2);
    }
    if (!o.record.empty()) {
        RunSetup setup = RunSetup::From(o);
        setup.ReadFiles(engine::Storage::DataFolder());
        std::string error;
        if (!recorder.Open(o.record, setup, error)) {
            std::fprintf(stderr, "swarmbreak: %s\n", error.c_str());
            return 1;
        }
        recorder.Attach(input);
        journal = std::make_unique<ServiceJournal>(ServiceJournal::Mode::Record);
    }
    if (replay) {
        input.muted = true;
        journal = std::make_unique<ServiceJournal>(ServiceJournal::Mode::Replay);
        journal->covers = replay->setup.window;
    }
    if (journal) journal->Install(e);
    if (replay) journal->BeginFrame(replay->ReportsOf(0));
    constexpr double kDigestEvery = 30;  // seconds of the unscaled clock between checked digests
    double nextDigestAt = kDigestEvery;

    game::content::RegisterScenes(e);
    if (engine::WebPlatform::kInBrowser) WebDebug::Install(e);
    game::GameLoader::skipIntro = o.skipIntro;
    e.scenes.LoadSceneAsync(o.gallery ? game::content::kGalleryScene : game::content::kStartScene);
    MapStarter starter(o.map, o.wave);
    const bool startRun = o.mapGiven || (o.autopilot && o.headless);
    std::unique_ptr<Autopilot> pilot;
    if (o.autopilot) pilot = std::make_unique<Autopilot>(e, o.pilot);
    // --runs K: after each result screen the autopilot shops and plays on, until the K-th.
    std::unique_ptr<CampaignPilot> campaign;
    if (o.autopilot && o.runs > 1) campaign = std::make_unique<CampaignPilot>(e, o.runs);
    RunReport report;
    report.map = o.map;
    // A played-out run (autopilot or report) ends the program once its result screen shows.
    const bool stopAtResult = o.autopilot || !o.report.empty();
    const auto wallStart = std::chrono::steady_clock::now();
    bool galleryCamera = !o.gallery;

    bool screenshotTaken = o.screenshot.empty();
    const bool screenshotRun = !o.screenshot.empty();
    UnevenSteps uneven(o.unevenSteps.value_or(0));
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // One frame of the game; false ends the run. A browser calls it from its frame callback, so
    // everything it touches lives in this function, which on the page never returns.
    auto frame = [&]() -> bool {
        if (e.quitRequested()) return false;
        if (!replay && o.maxSeconds && e.time.unscaledTime + 1e-9 >= *o.maxSeconds) return false;
        float dt;
        if (window) {
            if (!window->PollEvents()) return false;
            uint64_t now = SDL_GetPerformanceCounter();
            // A screenshot run steps the clock like a headless one, so the picture at T shows the
            // same moment of the game however slowly a busy machine draws.
            dt = screenshotRun ? o.speed / 60.0f : static_cast<float>((now - last) / ticks) * o.speed;
            last = now;
        } else {
            // Headless, the clock advances a fixed 1/60 s per frame, as fast as the machine allows.
            dt = o.speed / 60.0f;
            if (o.unevenSteps) dt *= uneven.Next();
        }
        // A replay takes the recorded step and input in place of the clock's and the devices'.
        if (replay && !replay->NextFrame(input, dt, &engine::Draw2DLayer::Get(e).screenSize)) return false;
        // F9 is read before the step: the frame's end forgets this frame's key presses.
        const bool saveCopy = recorder.open() && window && input.GetKeyDown(engine::Key::F9);
        const int delivered = game::AdsApplovinManager::deliveries;
        e.Step(dt);
        const auto settled = static_cast<uint32_t>(game::AdsApplovinManager::deliveries - delivered);
        const bool digestDue = e.time.unscaledTime + 1e-9 >= nextDigestAt;
        if (digestDue) nextDigestAt += kDigestEvery;
        if (recorder.open()) {
            recorder.Screen(engine::Draw2DLayer::Get(e).screenSize);
            for (const ServiceReport& r : journal->Take()) recorder.Report(r);
            recorder.Frame(dt, settled);
            if (digestDue) recorder.Digest(recorder.frames(), RunDigest::Of(e).hash);
        }
        if (replay) {
            replay->AfterFrame(settled, [&] { return RunDigest::Of(e).hash; });
            // From here to the next step's end, the game hears what the next record holds.
            journal->BeginFrame(replay->ReportsOf(replay->played()));
        }
        if (o.gallery) {
            if (!galleryCamera)
                if (game::GameController* gc = game::GameController::Instance()) {
                    gc->EnableCamera();
                    galleryCamera = true;
                }
        } else if (startRun) {
            starter.Tick(e);
        }
        // Each run's character is made invulnerable as soon as it appears, before any hit can land.
        if (o.invulnerable && game::GameManager::gameState == game::GameState::Playing)
            if (game::GameController* gc = game::GameController::Instance(); gc && gc->characterBase)
                gc->characterBase->invulnerable = true;
        if (pilot) pilot->Tick();
        report.Observe(e);
        if (campaign) {
            if (campaign->Tick(report)) {
                engine::Log::Info("Campaign over: the last run's result screen is up");
                return false;
            }
        } else if (stopAtResult && report.runOver()) {
            engine::Log::Info("Run over: the result screen is up");
            return false;
        }
        // F9: the run so far, kept under its time for a bug report; it replays to the end of this
        // frame, which is written down already.
        if (saveCopy) {
            const std::string saved = Recorder::TimedName(replays, "bug-");
            if (recorder.SaveCopy(saved, RunDigest::Of(e).hash))
                engine::Log::Info("Recording saved to " + saved);
            else
                engine::Log::Error("Cannot save the recording " + saved);
        }
        if (window) {
            if (!screenshotTaken && e.time.unscaledTime >= o.screenshotAt) {
                screenshotTaken = true;
                if (window->Screenshot(o.screenshot))
                    engine::Log::Info("Screenshot written to " + o.screenshot);
                else
                    engine::Log::Error("Cannot write the screenshot " + o.screenshot);
            }
            window->SwapBuffers();
            // Hold the game's target frame rate where the display does not pace us (no vsync).
            int fps = engine::Device::targetFrameRate();
            if (fps > 0 && !engine::WebPlatform::kInBrowser) {
                double spent = (SDL_GetPerformanceCounter() - last) / ticks;
                double frame = 1.0 / fps;
                if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
            }
        }
        return true;
    };
    engine::WebPlatform::RunFrames(frame);
    engine::Log::Info("Swarmbreak stopping after " + std::to_string(e.time.unscaledTime) + " s");
    if (recorder.open()) {
        recorder.Finish(RunDigest::Of(e).hash);
        recorder.Detach(input);
    }
    int exitCode = 0;
    if (replay) {
        const RunDigest last = RunDigest::Of(e);
        replay->Finish(last.hash);
        if (const uint64_t left = journal->undelivered())
            replay->NoteUndelivered(left);
        std::string said = "Replay of " + o.replay + ": " + std::to_string(replay->played()) + " frames played";
        if (replay->truncated) said += " (the recording was cut short there)";
        said += ", " + std::to_string(replay->CountEvents(RecordedEvent::Kind::Pointer)) + " pointer and " +
                std::to_string(replay->CountEvents(RecordedEvent::Kind::Key)) + " key events, " +
                std::to_string(replay->CountEvents(RecordedEvent::Kind::Screen)) + " screen sizes, " +
                std::to_string(replay->CountEvents(RecordedEvent::Kind::Report)) + " service reports";
        if (replay->matched())
            said += "; it matches the recording (" + std::to_string(replay->checked()) + " digests checked)";
        else
            said += "; it does NOT match the recording: " + replay->firstMismatch();
        said += "\n  at the end: " + last.summary;
        std::printf("%s\n", said.c_str());
        engine::Log::Info(said);
        if (!replay->matched() && o.replayCheck) exitCode = kReplayMismatch;
    }
    if (!o.report.empty()) {
        report.Observe(e);
        report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!report.Write(o.report)) exitCode = kExitReportNotWritten;
    }
    e.scenes.DestroyAll();
    window.reset();
    engine::Log::CloseFile();
    if (!replayFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayFolder, ec);
    }
    return exitCode;
}

}  // namespace app
