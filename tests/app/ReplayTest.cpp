#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Recorder.h"
#include "app/Replayer.h"
#include "engine/platform/Input.h"
#include "engine/render/VirtualDisplay.h"
#include "support/TempDataFolder.h"

namespace {

struct Outcome {
    int code = -1;
    std::string out;  // stdout and stderr together
};

Outcome RunProgram(const std::string& args) {
    Outcome r;
    FILE* p = popen((std::string(SWARMBREAK_EXE) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Spill(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

int DigestsChecked(const std::string& out) {
    const auto at = out.find("digests checked");
    if (at == std::string::npos) return -1;
    const auto open = out.rfind('(', at);
    return std::stoi(out.substr(open + 1, at - open - 1));
}

class ReplayMaps : public ::testing::TestWithParam<int> {};

// How many reports of a kind a recording holds.
int Reports(const app::Replayer& r, app::ServiceReport::Service service, uint8_t what) {
    int n = 0;
    for (const auto& f : r.frames)
        for (const auto& ev : f.events)
            n += ev.kind == app::RecordedEvent::Kind::Report && ev.report.service == service &&
                 ev.report.what == what;
    return n;
}

// Short videos, so the autopilot's chests and paid new deals are watched within a few minutes.
void ShortVideos(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    Spill(data / "videos.json", R"({"mode": "fill", "videoSeconds": 3})");
}

// An autopilot run of each map, five minutes of game time (the character cannot die, so every run
// lasts them): the replay comes to the same digest every 30 s and at the end, and the player's own
// profile is left as it was.
TEST_P(ReplayMaps, AnAutopilotRunReplaysToTheSameDigests) {
    testsupport::TempDataFolder data;
    ShortVideos(data.path);
    const std::string dir = data.path.string();
    const std::string rec = (data.path / "run.rec").string();
    const Outcome recorded =
        RunProgram("--headless --skip-intro --autopilot --invulnerable --map " + std::to_string(GetParam()) +
                   " --speed 6 --max-seconds 300 --data-dir " + dir + " --record " + rec);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const std::string profile = Slurp(data.path / "save" / "playerDM1");
    ASSERT_FALSE(profile.empty());

    const Outcome replayed = RunProgram("--headless --replay " + rec + " --replay-check --data-dir " + dir);
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("it matches the recording"), std::string::npos) << replayed.out;
    EXPECT_GE(DigestsChecked(replayed.out), 11) << replayed.out;  // ten on the way and the last one
    EXPECT_EQ(Slurp(data.path / "save" / "playerDM1"), profile);
}

INSTANTIATE_TEST_SUITE_P(Maps, ReplayMaps, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Map" + std::to_string(info.param); });

// A short run recorded once for the cases below.
class ReplayFile : public ::testing::Test {
protected:
    void SetUp() override {
        rec = data.path / "run.rec";
        const Outcome r =
            RunProgram("--headless --skip-intro --autopilot --map 1 --speed 6 --max-seconds 65 --data-dir " +
                       data.path.string() + " --record " + rec.string());
        ASSERT_EQ(r.code, 0) << r.out;
        bytes = Slurp(rec);
    }
    testsupport::TempDataFolder data;
    std::filesystem::path rec;
    std::string bytes;
};

TEST_F(ReplayFile, ARunThatDriftsFromItsRecordingIsCaughtAndExitsWithThree) {
    // Another seed in the setup (same length, so the file stays well formed): another run.
    std::string other = bytes;
    const auto at = other.find("\"seed\":1");
    ASSERT_NE(at, std::string::npos);
    other[at + 7] = '2';
    Spill(rec, other);
    const Outcome checked = RunProgram("--headless --replay " + rec.string() + " --replay-check");
    EXPECT_EQ(checked.code, 3) << checked.out;
    EXPECT_NE(checked.out.find("does NOT match"), std::string::npos) << checked.out;
    // Without the check it says so and exits as usual.
    EXPECT_EQ(RunProgram("--headless --replay " + rec.string()).code, 0);
}

TEST_F(ReplayFile, AnOlderFormatVersionIsRefusedByName) {
    std::string old = bytes;
    const uint32_t v = app::kRecordingVersion - 1;
    std::memcpy(old.data() + sizeof app::kRecordingMagic, &v, sizeof v);
    Spill(rec, old);
    const Outcome r = RunProgram("--headless --replay " + rec.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("format version " + std::to_string(v) + "; this game plays version " +
                         std::to_string(app::kRecordingVersion) + " only"),
              std::string::npos)
        << r.out;
    Spill(rec, "not a recording at all");
    EXPECT_NE(RunProgram("--headless --replay " + rec.string()).out.find("not a Swarmbreak recording"),
              std::string::npos);
}

TEST_F(ReplayFile, ACutShortRecordingReplaysToItsLastWholeFrame) {
    app::Replayer whole;
    std::string error;
    ASSERT_TRUE(whole.LoadBytes(bytes, error)) << error;
    ASSERT_TRUE(whole.end.has_value());
    EXPECT_FALSE(whole.truncated);
    // Cut a few bytes into the frames' records, as a crash mid-write leaves the file.
    const size_t cut = bytes.size() * 3 / 5 + 1;
    app::Replayer part;
    ASSERT_TRUE(part.LoadBytes(bytes.substr(0, cut), error)) << error;
    EXPECT_TRUE(part.truncated);
    EXPECT_FALSE(part.end.has_value());
    ASSERT_GT(part.frames.size(), 0u);
    ASSERT_LT(part.frames.size(), whole.frames.size());
    for (size_t i = 0; i < part.frames.size(); ++i) EXPECT_EQ(part.frames[i].dt, whole.frames[i].dt) << i;

    Spill(rec, bytes.substr(0, cut));
    const Outcome r = RunProgram("--headless --replay " + rec.string() + " --replay-check");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(
        r.out.find(std::to_string(part.frames.size()) + " frames played (the recording was cut short there)"),
        std::string::npos)
        << r.out;
    EXPECT_GE(DigestsChecked(r.out), 1) << r.out;
}

// In the window the frames take real, uneven time steps: the recording carries them, and the run
// replays headless to the same end.
TEST(GameWindow, ARunRecordedInTheWindowReplaysHeadless) {
    engine::VirtualDisplay display;
    if (!engine::VirtualDisplay::XvfbInstalled() && !std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display and no Xvfb";
    ASSERT_TRUE(display.Ensure()) << display.error();
    testsupport::TempDataFolder data;
    const std::string rec = (data.path / "window.rec").string();
    const Outcome recorded = RunProgram("--skip-intro --autopilot --map 1 --max-seconds 12 --data-dir " +
                                        data.path.string() + " --record " + rec);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    app::Replayer r;
    std::string error;
    ASSERT_TRUE(r.Load(rec, error)) << error;
    EXPECT_TRUE(r.setup.window);
    ASSERT_GT(r.frames.size(), 10u);
    bool uneven = false;
    for (const auto& f : r.frames) uneven |= f.dt != r.frames[1].dt;
    EXPECT_TRUE(uneven) << "a window run's steps are the real frame times";
    const Outcome replayed = RunProgram("--headless --replay " + rec + " --replay-check");
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("it matches the recording"), std::string::npos) << replayed.out;
}

// The videos a recorded run watched come back from the recording, not from the network: a replay
// whose network would fill no video at all still watches them, at the same frames, to the same end.
TEST(ServiceReplay, RewardedVideosReplayFromTheRecordingNotFromTheNetwork) {
    testsupport::TempDataFolder data;
    ShortVideos(data.path);
    const std::string rec = (data.path / "run.rec").string();
    const Outcome recorded =
        RunProgram("--headless --skip-intro --autopilot --map 1 --speed 6 --max-seconds 300 --data-dir " +
                   data.path.string() + " --record " + rec);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    app::Replayer r;
    std::string error;
    ASSERT_TRUE(r.Load(rec, error)) << error;
    using S = app::ServiceReport;
    ASSERT_GE(Reports(r, S::Service::Videos, S::Displayed), 1) << "the run should watch a video";
    EXPECT_EQ(Reports(r, S::Service::Videos, S::Displayed), Reports(r, S::Service::Videos, S::Hidden));
    EXPECT_GE(Reports(r, S::Service::Consent, S::Done), 2);      // the request, then the form
    EXPECT_GE(Reports(r, S::Service::Remote, S::FetchDone), 1);  // the settings' fetch at start

    // The same recording with a network that fails every load (same length: the file stays whole).
    std::string bytes = Slurp(rec);
    const auto at = bytes.find("\\\"fill\\\"");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + 2, 4, "fail");
    Spill(rec, bytes);
    app::Replayer failing;
    ASSERT_TRUE(failing.Load(rec, error)) << error;
    ASSERT_NE(failing.setup.files["videos.json"].find("\"fail\""), std::string::npos);
    const Outcome replayed = RunProgram("--headless --replay " + rec + " --replay-check");
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("it matches the recording"), std::string::npos) << replayed.out;
}

// In the window a video is a stand-in that takes every touch and closes a moment after its
// reward; headless it closes at once. A window run that watched videos replays headless all the
// same, its videos' events delivered from the recording.
TEST(GameWindow, ARunWithVideosRecordedInTheWindowReplaysHeadless) {
    engine::VirtualDisplay display;
    if (!engine::VirtualDisplay::XvfbInstalled() && !std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display and no Xvfb";
    ASSERT_TRUE(display.Ensure()) << display.error();
    testsupport::TempDataFolder data;
    ShortVideos(data.path);
    const std::string rec = (data.path / "window.rec").string();
    // Invulnerable, so that a slow machine's window run, which takes its own course, lasts until
    // the autopilot has watched a video instead of ending on a death first.
    const Outcome recorded =
        RunProgram("--skip-intro --autopilot --invulnerable --map 1 --speed 6 --max-seconds 300 --data-dir " +
                   data.path.string() + " --record " + rec);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    app::Replayer r;
    std::string error;
    ASSERT_TRUE(r.Load(rec, error)) << error;
    ASSERT_GE(Reports(r, app::ServiceReport::Service::Videos, app::ServiceReport::Displayed), 1)
        << "the run should watch a video";
    const Outcome replayed = RunProgram("--headless --replay " + rec + " --replay-check");
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("it matches the recording"), std::string::npos) << replayed.out;
    EXPECT_GE(DigestsChecked(replayed.out), 10) << replayed.out;
}

// A run nobody watches leaves out what only the picture shows (the dead's tumble, looks-only
// tweens, particles, bone writes nobody reads). Recorded while doing all of it, on uneven steps as a
// window's frames are, a run replays without it to every digest: nothing left out reaches a rule.
TEST(ServiceReplay, ARunDoingThePicturesWorkReplaysWithoutIt) {
    testsupport::TempDataFolder data;
    ShortVideos(data.path);
    const std::string rec = (data.path / "run.rec").string();
    const Outcome recorded = RunProgram(
        "--headless --as-watched --uneven-steps 1 --skip-intro --autopilot --invulnerable --map 1 --speed 6 "
        "--max-seconds 300 --data-dir " + data.path.string() + " --record " + rec);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const Outcome replayed = RunProgram("--headless --replay " + rec + " --replay-check");
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("it matches the recording"), std::string::npos) << replayed.out;
    EXPECT_GE(DigestsChecked(replayed.out), 10) << replayed.out;
}

// Every cut of a recording reads as its whole frames before the cut, never as an error.
TEST(Recording, EveryCutKeepsTheWholeFramesBeforeIt) {
    testsupport::TempDataFolder data;
    std::filesystem::create_directories(data.path);
    const std::string path = (data.path / "r.rec").string();
    engine::Engine e;
    engine::Input input(e);
    std::vector<size_t> frameEnds;
    {
        app::Recorder rec;
        std::string error;
        ASSERT_TRUE(rec.Open(path, app::RunSetup{}, error)) << error;
        rec.Attach(input);
        for (int f = 0; f < 6; ++f) {
            if (f % 2) input.PushPointer({0, engine::PointerEvent::Phase::Down, {10.0f * f, 5}});
            if (f == 3) input.SetKey(engine::Key::Space, true);
            rec.Screen(f < 4 ? engine::Vec2(540, 960) : engine::Vec2(600, 800));
            if (f == 5) input.PushPointer({2, engine::PointerEvent::Phase::Move, {12.5f, -3.25f}});
            rec.Frame(f < 3 ? 1 / 60.0f : 0.021f, f == 4 ? 2 : 0);
            frameEnds.push_back(rec.bytes());
        }
        rec.Finish(42);
    }
    const std::string bytes = Slurp(path);
    const size_t headerEnd = frameEnds[0] - 3;  // the first frame carries its step: larger than 3
    for (size_t cut = headerEnd + 1; cut <= bytes.size(); ++cut) {
        app::Replayer r;
        std::string error;
        ASSERT_TRUE(r.LoadBytes(bytes.substr(0, cut), error)) << cut << ": " << error;
        size_t whole = 0;
        while (whole < frameEnds.size() && frameEnds[whole] <= cut) ++whole;
        EXPECT_EQ(r.frames.size(), whole) << cut;
        EXPECT_EQ(r.end.has_value(), cut == bytes.size()) << cut;
        EXPECT_EQ(r.truncated, cut != bytes.size()) << cut;
    }
    app::Replayer r;
    std::string error;
    ASSERT_TRUE(r.LoadBytes(bytes, error));
    ASSERT_EQ(r.frames.size(), 6u);
    EXPECT_FLOAT_EQ(r.frames[2].dt, 1 / 60.0f);
    EXPECT_FLOAT_EQ(r.frames[3].dt, 0.021f);
    ASSERT_EQ(r.frames[3].events.size(), 2u);
    EXPECT_EQ(r.frames[3].events[0].pointer.position.x, 30.0f);
    EXPECT_EQ(r.frames[3].events[1].key, engine::Key::Space);
    // The screen's size goes down when it changes, before the frame's service reports.
    ASSERT_EQ(r.frames[0].events.size(), 1u);
    EXPECT_EQ(r.frames[0].events[0].screen, engine::Vec2(540, 960));
    ASSERT_EQ(r.frames[4].events.size(), 2u);
    EXPECT_EQ(r.frames[4].events[0].screen, engine::Vec2(600, 800));
    EXPECT_EQ(r.frames[4].events[1].count, 2u);
    // Whole pixels go as steps from the last, the rest as they are: both come back exactly.
    ASSERT_EQ(r.frames[5].events.size(), 2u);  // the size did not change again
    EXPECT_EQ(r.frames[5].events[0].pointer.position, engine::Vec2(50, 5));
    EXPECT_EQ(r.frames[5].events[1].pointer.position, engine::Vec2(12.5f, -3.25f));
    EXPECT_EQ(r.frames[5].events[1].pointer.id, 2);
    EXPECT_EQ(r.end->hash, 42u);

    // The run so far, saved as F9 saves it: the whole frames and an end with the digest given.
    app::Recorder copyFrom;
    ASSERT_TRUE(copyFrom.Open(path, app::RunSetup{}, error));
    copyFrom.Frame(1 / 60.0f, 0);
    copyFrom.Frame(1 / 60.0f, 0);
    const std::string copy = (data.path / "copy.rec").string();
    ASSERT_TRUE(copyFrom.SaveCopy(copy, 7));
    app::Replayer saved;
    ASSERT_TRUE(saved.Load(copy, error)) << error;
    EXPECT_EQ(saved.frames.size(), 2u);
    ASSERT_TRUE(saved.end.has_value());
    EXPECT_EQ(saved.end->hash, 7u);
    EXPECT_FALSE(saved.truncated);

    // Played back, the input is injected while the devices are muted.
    engine::Input replayed(e);
    replayed.muted = true;
    float dt = 0;
    engine::Vec2 screen{1, 1};
    for (int f = 0; f < 5; ++f) {
        ASSERT_TRUE(r.NextFrame(replayed, dt, &screen));
        replayed.PushPointer({7, engine::PointerEvent::Phase::Down, {0, 0}});  // the mouse, ignored
    }
    EXPECT_TRUE(replayed.GetKey(engine::Key::Space));
    EXPECT_EQ(screen, engine::Vec2(600, 800));
    ASSERT_EQ(replayed.heldPointers().size(), 1u);
    EXPECT_EQ(replayed.heldPointers()[0].id, 0);
}

// Service reports go down with the frame they came in and come back whole: texts (empty ones
// too), the call and the request they answer, negative codes and the revenue to the last bit.
TEST(Recording, ServiceReportsComeBackAsTheyWentDown) {
    testsupport::TempDataFolder data;
    std::filesystem::create_directories(data.path);
    const std::string path = (data.path / "r.rec").string();
    using S = app::ServiceReport;
    S video;
    video.service = S::Service::Videos;
    video.what = S::RevenuePaid;
    video.call = 300;
    video.texts = {"unit-1", "", "REWARDED"};
    video.value = 0.012;
    S consent;
    consent.service = S::Service::Consent;
    consent.what = S::Done;
    consent.ticket = 2;
    consent.texts = {"the form could not load"};
    consent.code = -24;
    {
        app::Recorder rec;
        std::string error;
        ASSERT_TRUE(rec.Open(path, app::RunSetup{}, error)) << error;
        rec.Frame(1 / 60.0f, 0);
        rec.Report(video);
        rec.Report(consent);
        rec.Frame(1 / 60.0f, 1);
        rec.Finish(5);
    }
    app::Replayer r;
    std::string error;
    ASSERT_TRUE(r.Load(path, error)) << error;
    EXPECT_TRUE(r.ReportsOf(0).empty());
    const std::vector<S> got = r.ReportsOf(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].service, S::Service::Videos);
    EXPECT_EQ(got[0].what, S::RevenuePaid);
    EXPECT_EQ(got[0].call, 300u);
    EXPECT_EQ(got[0].texts, video.texts);
    EXPECT_EQ(got[0].value, 0.012);
    EXPECT_EQ(got[1].service, S::Service::Consent);
    EXPECT_EQ(got[1].ticket, 2u);
    EXPECT_EQ(got[1].texts, consent.texts);
    EXPECT_EQ(got[1].code, -24);
    EXPECT_TRUE(r.ReportsOf(2).empty());  // past the end
}

// The window keeps the last three runs' recordings: the oldest go, other files stay.
TEST(Recording, TheOldestRunRecordingsGo) {
    testsupport::TempDataFolder data;
    std::filesystem::create_directories(data.path);
    for (const char* name : {"run-20260101-100000.rec", "run-20260102-100000.rec", "run-20260103-100000.rec",
                             "run-20260104-100000.rec", "bug-20260101-100000.rec", "run-notes.txt"})
        Spill(data.path / name, "x");
    app::Recorder::KeepNewest(data.path.string(), "run-", 2);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data.path))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"bug-20260101-100000.rec", "run-20260103-100000.rec",
                                              "run-20260104-100000.rec", "run-notes.txt"}));
    const std::string name = app::Recorder::TimedName("r", "run-");
    EXPECT_EQ(name.size(), std::string("r/run-20260101-100000.rec").size()) << name;
}

}  // namespace
