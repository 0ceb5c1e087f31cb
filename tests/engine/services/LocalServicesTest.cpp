// The desktop's own phone services: the video network's timing, thread and stand-in, and the
// consent setting with its stored answer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalVideoNetwork.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "support/TempDataFolder.h"

namespace {

// Writes down the network's events in order. Each handler copies note, and with it a pointer to
// this recorder, so all of them append to the list the test reads.
struct Recorder {
    std::vector<std::string> events;  // touched by the worker only while the main loop waits
    std::atomic<int> onMain{0};
    // Taken when the recorder is constructed, so construct it on the thread that steps the engine;
    // otherwise onMain counts the wrong calls.
    std::thread::id main = std::this_thread::get_id();
    engine::RewardedVideoEvents Handlers() {
        auto note = [this](std::string what) {
            if (std::this_thread::get_id() == main) ++onMain;
            events.push_back(std::move(what));
        };
        engine::RewardedVideoEvents ev;
        ev.onInitialized = [note] { note("initialized"); };
        ev.onLoaded = [note](const std::string&) { note("loaded"); };
        ev.onLoadFailed = [note](const std::string&, int code) {
            note("load failed " + std::to_string(code));
        };
        ev.onDisplayed = [note](const engine::AdInfo&) { note("displayed"); };
        ev.onRevenuePaid = [note](const engine::AdInfo&) { note("revenue"); };
        ev.onRewardReceived = [note](const engine::AdInfo&) { note("reward"); };
        ev.onHidden = [note](const engine::AdInfo&) { note("hidden"); };
        return ev;
    }
};

void Frames(engine::Engine& e, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 1.9 s gives 114 steps even if the
    // product falls a hair below 114.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.Step(1.0f / 60);
}

// Short delays keep the tests to a few hundred frames. The frame counts below are chosen around
// these numbers, so changing one here means checking each test that uses it.
engine::LocalVideoSettings Quick() {
    engine::LocalVideoSettings s;
    s.initSeconds = 0.2;
    s.loadSeconds = 1;
    s.videoSeconds = 2;
    s.endCardSeconds = 0.5;
    return s;
}

TEST(LocalVideoNetwork, LoadsAfterItsDelayPlaysToTheRewardAndReportsFromItsOwnThread) {
    testsupport::TempDataFolder data;
    engine::Engine e(1);
    Recorder rec;
    auto* net = new engine::LocalVideoNetwork(e, nullptr, Quick());
    // The services take ownership through reset, so the test goes on using the raw pointer but
    // must not delete it.
    engine::Services::Get(e).videos.reset(net);
    net->SetEvents(rec.Handlers());
    net->Initialize();
    Frames(e, 0.3);
    ASSERT_TRUE(net->IsInitialized());
    net->LoadRewarded("unit");
    // 0.9 s falls short of the 1 s load; the next 0.2 s brings it to 1.1 s.
    Frames(e, 0.9);
    EXPECT_FALSE(net->IsRewardedReady("unit"));
    Frames(e, 0.2);
    EXPECT_TRUE(net->IsRewardedReady("unit"));
    net->ShowRewarded("unit");
    EXPECT_FALSE(net->IsRewardedReady("unit"));  // a video plays once
    // Again just short of the limit: 1.9 s of a 2 s video still shows, and 2.1 s has earned the
    // reward and closed it.
    Frames(e, 1.9);
    EXPECT_TRUE(net->IsShowing());
    Frames(e, 0.2);
    EXPECT_FALSE(net->IsShowing());  // headless it closes once earned
    EXPECT_EQ(rec.events, (std::vector<std::string>{"initialized", "loaded", "displayed", "revenue", "reward",
                                                    "hidden"}));
    // No handler may have run on the main thread, so code that listens must be ready for calls
    // from another one.
    EXPECT_EQ(rec.onMain.load(), 0);
}

TEST(LocalVideoNetwork, TheStandInCountsDownAndItsCloseButtonEndsTheVideoWithoutAReward) {
    testsupport::TempDataFolder data;
    engine::Engine e(1);
    Recorder rec;
    auto* net = new engine::LocalVideoNetwork(e, nullptr, Quick());
    engine::Services::Get(e).videos.reset(net);
    net->showStandIn = true;
    net->SetEvents(rec.Handlers());
    net->Initialize();
    net->LoadRewarded("unit");
    // Loading was asked for before initialization finished; 1.3 s covers 0.2 s and 1 s one after
    // the other.
    Frames(e, 1.3);
    // The first round closes the video early, the second watches it through. Each round ends by
    // loading again, because showing a video uses it up and the next round asserts that one is
    // ready.
    for (const bool watch : {false, true}) {
        rec.events.clear();
        ASSERT_TRUE(net->IsRewardedReady("unit"));
        net->ShowRewarded("unit");
        Frames(e, 0.5);
        auto* standIn = e.FindObjectOfType<engine::Canvas>();
        ASSERT_NE(standIn, nullptr);
        auto* countdown = standIn->gameObject->transform.Find("Video/Countdown");
        ASSERT_NE(countdown, nullptr);
        // 1.5 s are left of the 2 s video, and the label rounds up to whole seconds.
        EXPECT_EQ(countdown->gameObject->GetComponent<engine::Text>()->text, "Reward in 2 s");
        if (watch) {
            // 2.1 s in all is past the reward but within the 0.5 s end card; the next 0.6 s makes
            // 2.7 s, past the card's end at 2.5 s.
            Frames(e, 1.6);
            EXPECT_EQ(countdown->gameObject->GetComponent<engine::Text>()->text, "Reward earned");
            EXPECT_TRUE(net->IsShowing());  // the end card stays a moment
            Frames(e, 0.6);
            EXPECT_EQ(rec.events, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
        } else {
            standIn->gameObject->transform.Find("Video/CloseBtn")
                ->gameObject->GetComponent<engine::Button>()
                ->onClick.Invoke();
            // Runs well past the point where the reward would have come, to show that closing
            // early cancels it rather than delaying it.
            Frames(e, 3);
            EXPECT_EQ(rec.events, (std::vector<std::string>{"displayed", "revenue", "hidden"}));
        }
        EXPECT_FALSE(net->IsShowing());
        net->LoadRewarded("unit");
        Frames(e, 1.1);
    }
}

TEST(LocalVideoNetwork, TheSettingFileCanMakeLoadsFailAndABadOneIsKeptAside) {
    testsupport::TempDataFolder data;
    const auto path = data.path / engine::LocalVideoNetwork::kFileName;
    struct Case {
        const char* text;
        std::string mode;
        double videoSeconds;
        bool aside;
    };
    // A missing length falls back to 15. An unknown mode or a negative length also falls back, to
    // "fill" and 15, but the file stays in place because it is still valid JSON. Only text that
    // cannot be parsed is moved aside.
    for (const Case& c : {Case{R"({"mode": "fail", "videoSeconds": 5})", "fail", 5, false},
                          Case{R"({"mode": "never"})", "never", 15, false},
                          Case{R"({"mode": "sometimes", "videoSeconds": -1})", "fill", 15, false},
                          Case{"{ oops", "fill", 15, true}}) {
        std::filesystem::remove(path.string() + ".corrupt");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadSettings reads it.
        std::ofstream(path) << c.text;
        // Must exist before LoadSettings runs, or the errors it logs would be missed.
        engine::LogCapture log;
        engine::LocalVideoSettings s = engine::LocalVideoNetwork::LoadSettings();
        EXPECT_EQ(s.mode, c.mode) << c.text;
        EXPECT_EQ(s.videoSeconds, c.videoSeconds) << c.text;
        EXPECT_EQ(std::filesystem::exists(path.string() + ".corrupt"), c.aside) << c.text;
        if (c.mode != "fail" && c.mode != "never") {
            EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.text;
        }
    }

    engine::Engine e(1);
    engine::LocalVideoSettings s = Quick();
    s.mode = "fail";
    Recorder rec;
    auto* net = new engine::LocalVideoNetwork(e, nullptr, s);
    engine::Services::Get(e).videos.reset(net);
    net->SetEvents(rec.Handlers());
    net->Initialize();
    net->LoadRewarded("unit");
    Frames(e, 1.5);
    EXPECT_FALSE(net->IsRewardedReady("unit"));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"initialized", "load failed 204"}));
}

TEST(LocalConsent, HeadlessTheSettingAnswersTheFormOnceAndTheAnswerIsStored) {
    testsupport::TempDataFolder data;
    const auto path = data.path / engine::LocalConsent::kFileName;
    // Written before the consent object is constructed, because the constructor is what reads it.
    std::ofstream(path) << R"({"applies": true, "headlessAnswer": "granted"})";
    engine::Engine e(1);
    engine::LocalConsent consent(e);
    EXPECT_TRUE(consent.PrivacyOptionsRequired());
    std::vector<std::string> done;
    // Appending err makes any reported error change the string, so the comparison below also
    // checks that both replies came without one.
    consent.RequestConsentInfoUpdate({}, [&](const std::string& err) { done.push_back("update" + err); });
    EXPECT_TRUE(done.empty());  // the reply comes on the next frame
    consent.Tick(e);
    consent.LoadAndShowConsentFormIfRequired([&](const std::string& err) { done.push_back("form" + err); });
    consent.Tick(e);
    EXPECT_EQ(done, (std::vector<std::string>{"update", "form"}));
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(path))["answer"], "granted");

    // Answered once, the next start shows no form.
    engine::LocalConsent again(e);
    EXPECT_EQ(again.answer, "granted");
    // Even with the dialog allowed, the stored answer keeps it shut, yet the callback still
    // arrives on the next tick so that a waiting caller can go on.
    again.showDialog = true;
    again.LoadAndShowConsentFormIfRequired([&](const std::string&) { done.push_back("again"); });
    EXPECT_FALSE(again.dialogOpen());
    again.Tick(e);
    EXPECT_EQ(done.back(), "again");

    // The settings' consent button opens the dialog again.
    again.ShowPrivacyOptionsForm([&](const std::string&) { done.push_back("options"); });
    EXPECT_TRUE(again.dialogOpen());
    // Answering calls back at once, without a tick, and replaces the stored answer in the file.
    again.Answer(false);
    EXPECT_EQ(done.back(), "options");
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(path))["answer"], "denied");

    std::ofstream(path) << "not json";
    engine::LogCapture log;
    engine::LocalConsent broken(e);
    EXPECT_FALSE(broken.PrivacyOptionsRequired());
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt"));
    EXPECT_TRUE(log.Contains("moved aside"));
    // Empties the scenes while the three consent objects still exist; at the end of the scope they
    // are destroyed before the engine, which was declared first.
    e.scenes.DestroyAll();
}

}  // namespace
