// The services bridge: the consent step before the ads, the remote values written into the
// stored settings, the analytics events in their file, the promotion picture's corner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/services/ConsentService.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalVideoNetwork.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/services/AdsApplovinManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/GDPRScript.h"
#include "game/services/PromotionManager.h"
#include "game/services/VarnoBridge.h"
#include "game/ui/UIMenu.h"
#include "support/GameFixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace game;

namespace {

// The temporary stream is flushed and closed at the end of the statement, so the text is on disk
// before the caller's next line. An existing file is replaced.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Reads one JSON object per line and returns the names in file order. A file that does not exist
// gives an empty list; a line that is not JSON, an empty one included, throws and fails the test.
std::vector<std::string> EventNames(const std::filesystem::path& path) {
    std::vector<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
}

// A consent service that records the order of the calls and can fail its update.
class ScriptedConsent : public engine::ConsentService {
public:
    // Not owned, and written through by all four overrides without a check, so a test must set it
    // before an engine can reach the service.
    std::vector<std::string>* calls = nullptr;
    bool required = true;
    // Not read by this class: the test hands it to pendingUpdate itself when it decides that the
    // update ends.
    std::string updateError;
    // The callbacks are parked here instead of being run, which lets a test hold the consent step
    // open for as many frames as it likes and then end it by calling them.
    Done pendingUpdate, pendingForm;
    void RequestConsentInfoUpdate(const engine::ConsentRequest& r, Done done) override {
        // The count of test devices becomes part of the entry, so "update:3" checks both the call
        // and that three ids were passed.
        calls->push_back("update:" + std::to_string(r.testDeviceIds.size()));
        pendingUpdate = std::move(done);
    }
    bool PrivacyOptionsRequired() const override {
        calls->push_back("required?");
        return required;
    }
    void LoadAndShowConsentFormIfRequired(Done done) override {
        calls->push_back("form");
        pendingForm = std::move(done);
    }
    void ShowPrivacyOptionsForm(Done done) override {
        // Unlike the two requests above, this one finishes inside the call, so there is nothing
        // for a test to complete later.
        calls->push_back("options form");
        if (done) done("");
    }
};

// Records the links instead of opening a browser.
class LinkRecorder : public engine::LinkOpener {
public:
    std::vector<std::string>* opened = nullptr;
    bool OpenURL(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

class ServicesBridgeTest : public testsupport::GameFixture {
protected:
    // The start scene's two process-wide objects.
    VarnoBridge* StartBridges() {
        // Just the second bridge is returned; tests that need the first one reach it through
        // ApplovinBridge::instance. Services a test replaces must be in place before this call.
        e.CreateGameObject("ApplovinBridge")->AddComponent<ApplovinBridge>();
        return e.CreateGameObject("VarnoBridge")->AddComponent<VarnoBridge>();
    }
    std::filesystem::path File(const char* name) const { return data.path / name; }
};

// Runs the consent step twice, once with an update that succeeds and once with one that fails. In
// both the ads must wait for the end of the step and then start one frame later: a failed update
// skips the form but does not keep the ads from starting.
TEST_F(ServicesBridgeTest, ConsentRunsInOrderAndTheAdsStartTheFrameAfterItEnds) {
    std::vector<std::string> calls;
    for (const bool updateFails : {false, true}) {
        calls.clear();
        // Each pass has its own engine, so the bridges, the services and the adsStarted state
        // begin anew and nothing carries over from the successful pass to the failing one.
        engine::Engine fresh(3);
        auto consent = std::make_unique<ScriptedConsent>();
        // Ownership moves into the services below; this raw pointer stays usable for as long as
        // the service is kept there.
        ScriptedConsent* c = consent.get();
        c->calls = &calls;
        if (updateFails) c->updateError = "no network";
        engine::Services::Get(fresh).consent = std::move(consent);
        fresh.CreateGameObject("ApplovinBridge")->AddComponent<ApplovinBridge>();
        VarnoBridge* bridge = fresh.CreateGameObject("VarnoBridge")->AddComponent<VarnoBridge>();
        engine::LogCapture log;
        fresh.Step(1.0f / 60);
        // The form's relevance is asked right after the request and shown on the settings panel.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0], "update:3");
        EXPECT_EQ(calls[1], "required?");
        EXPECT_TRUE(bridge->isHaveGDPR);
        EXPECT_TRUE(log.Contains("GDPR require"));
        // The update is still unanswered here. Five more frames without ads show that the wait
        // depends on the callback and not on a number of frames.
        for (int i = 0; i < 5; ++i) fresh.Step(1.0f / 60);
        EXPECT_FALSE(bridge->gdpr->adsStarted()) << "ads before the consent step ended";
        // Ends the update by hand. On success the form is requested inside this very call, which
        // is why calls.back() can be checked without another step; on failure the error is logged
        // and no form follows.
        c->pendingUpdate(c->updateError);
        if (!updateFails) {
            EXPECT_EQ(calls.back(), "form");
            fresh.Step(1.0f / 60);
            EXPECT_FALSE(bridge->gdpr->adsStarted());
            c->pendingForm("");
        } else {
            EXPECT_TRUE(log.Contains("Consent: no network"));
            EXPECT_NE(calls.back(), "form");
        }
        EXPECT_FALSE(bridge->gdpr->adsStarted()) << "ads start on the next frame, not at once";
        fresh.Step(1.0f / 60);
        EXPECT_TRUE(bridge->gdpr->adsStarted());
        fresh.scenes.DestroyAll();
    }
}

// The first half checks where remote values land, the second that they outlive the run that
// fetched them. One remote value can feed two stored keys: the 60 of game_time_show_ad appears
// under both TimeShowAds and Applovin_TimeShowAds.
TEST_F(ServicesBridgeTest, RemoteValuesAreStoredAndSurviveARestartWithoutAFetch) {
    Write(File("remote_settings.json"),
          R"({"game_time_show_ad": 60, "to_setting_spam_ads": 1, "spam_ads_time_check": 30,
              "game_rate_dialog": "2", "image_url_game": "", "extra": "kept"})");
    VarnoBridge* bridge = StartBridges();
    Frames(3);
    EXPECT_EQ(engine::Preferences::GetFloat("TimeShowAds"), 60);
    EXPECT_EQ(engine::Preferences::GetFloat("Applovin_TimeShowAds"), 60);
    EXPECT_EQ(engine::Preferences::GetFloat("Applovin_TimeShowAdsSpam"), 30);
    EXPECT_EQ(engine::Preferences::GetFloat("SettingCheckSpam"), 1);
    // The file holds the text "2", not a number, so this also covers the conversion from a string.
    EXPECT_EQ(bridge->analytics->RateType, 2);
    EXPECT_EQ(bridge->GetConfig("extra"), "kept");
    // The file sets neither position nor size, so these are the values the promotion has when no
    // remote value is given for them.
    EXPECT_EQ(bridge->promo->position, CrossPromotionPosition::BottomLeft);
    EXPECT_EQ(bridge->promo->size, engine::Vec2(162, 162));

    // Next start: the settings file is gone, the fetch fails and the stored values stay.
    std::filesystem::remove(File("remote_settings.json"));
    e.scenes.DestroyAll();
    // Preferences are reached through static calls rather than through an engine, so a new Engine
    // alone would not stand for a restart.
    engine::Preferences::Reload();
    engine::Engine next(2);
    engine::LogCapture log;
    next.CreateGameObject("VarnoBridge")->AddComponent<VarnoBridge>();
    for (int i = 0; i < 3; ++i) next.Step(1.0f / 60);
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_TRUE(log.Contains("Setting check ads 1"));
    EXPECT_EQ(engine::Preferences::GetFloat("TimeShowAds"), 60);
    EXPECT_EQ(engine::Preferences::GetFloat("Applovin_TimeShowAds"), 60);
    next.scenes.DestroyAll();
}

// Covers two kinds of bad input: single values that cannot be read as numbers, and a file that
// cannot be parsed at all. Each bad value is logged once and leaves its own setting at the
// default, 45 for the time between ads and 0 for the rate type.
TEST_F(ServicesBridgeTest, BadRemoteValuesKeepTheirDefaultsAndABadFileIsKeptAside) {
    Write(File("remote_settings.json"), R"({"game_time_show_ad": "soon", "game_rate_dialog": "often"})");
    engine::LogCapture log;
    VarnoBridge* bridge = StartBridges();
    Frames(3);
    EXPECT_EQ(engine::Preferences::GetFloat("TimeShowAds"), 45);
    EXPECT_EQ(engine::Preferences::GetFloat("SettingCheckSpam"), 2);
    EXPECT_EQ(bridge->analytics->RateType, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "game_time_show_ad"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "game_rate_dialog"), 1);

    // 50 differs from the default of 45 on purpose: the last check can then tell a stored value
    // that was left alone from a default written over it.
    engine::Preferences::SetFloat("TimeShowAds", 50);
    Write(File("remote_settings.json"), "{ not json");
    bridge->analytics->Start();  // a second fetch, as a later start would make
    Frames(2);
    // The broken file is renamed, not copied, so its content can still be looked at while a later
    // fetch no longer finds it under the old name.
    EXPECT_TRUE(std::filesystem::exists(File("remote_settings.json.corrupt")));
    EXPECT_FALSE(std::filesystem::exists(File("remote_settings.json")));
    EXPECT_TRUE(log.Contains("moved aside"));
    EXPECT_EQ(engine::Preferences::GetFloat("TimeShowAds"), 50);
}

TEST_F(ServicesBridgeTest, TheAnalyticsFileHasTheAppOpenFirstAndEveryEventWithItsParameters) {
    VarnoBridge* bridge = StartBridges();
    Frames(2);
    bridge->LogEvent("Reroll_Skill");
    bridge->LogAdsSpam();  // "SettingCheckSpam" is 2: nothing
    engine::Preferences::SetFloat("SettingCheckSpam", 0);
    bridge->LogAdsSpam();
    bridge->analytics->available = false;  // the platform is not there: nothing more goes out
    bridge->LogEvent("ADS_Shop");
    // Comparing the whole list also proves what is absent: the first LogAdsSpam, made while the
    // setting was 2, and ADS_Shop, sent after available was cleared.
    EXPECT_EQ(EventNames(File(engine::JsonLinesAnalytics::kFileName)),
              (std::vector<std::string>{"app_open", "Reroll_Skill", "inter_completed_no_spam_ads"}));
}

TEST_F(ServicesBridgeTest, APaidImpressionIsReportedWithItsSixParametersInOrder) {
    engine::LocalVideoSettings s;
    s.initSeconds = 0;
    s.loadSeconds = 0.1;
    s.videoSeconds = 0.5;
    s.revenue = 0.02;
    // Replaced before the bridges exist, so their first load goes to this network. With a load of
    // 0.1 s and a video of 0.5 s, each one-second wait below is long enough for its step.
    engine::Services::Get(e).videos = std::make_unique<engine::LocalVideoNetwork>(e, nullptr, s);
    StartBridges();
    Seconds(1);
    ApplovinBridge* ads = ApplovinBridge::instance;
    ASSERT_TRUE(ads->IsRewardedReady());
    // Both actions are empty, so the impression has to be reported without any help from the
    // caller's callbacks.
    ads->ShowRewarAdsApplovin({}, {});
    Seconds(1);
    std::ifstream in(File(engine::JsonLinesAnalytics::kFileName));
    // ordered_json keeps the keys as written in the file. Plain nlohmann::json sorts them, which
    // would put ad_format before ad_platform and make the order check meaningless. The value stays
    // null if no impression line is found.
    nlohmann::ordered_json impression;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::ordered_json::parse(line);
        if (j["name"] == "ad_impression") impression = j["params"];
    }
    ASSERT_FALSE(impression.is_null());
    std::vector<std::string> keys;
    for (auto& [k, v] : impression.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                              "value", "currency"}));
    EXPECT_EQ(impression["ad_platform"], "AppLovin");
    EXPECT_EQ(impression["ad_unit_name"], ads->adsApplovin->adUnitIdReward);
    EXPECT_DOUBLE_EQ(impression["value"].get<double>(), 0.02);
    EXPECT_EQ(impression["currency"], "USD");
}

TEST_F(ServicesBridgeTest, ThePromotionSitsTenUnitsFromItsCorner) {
    VarnoBridge* bridge = StartBridges();
    PromotionManager* promo = bridge->promo;
    promo->size = {162, 162};
    struct Case {
        int position;
        engine::Vec2 corner;
    };
    // On a 1080 by 1920 area the far edges give 1080 - 162 - 10 = 908 and 1920 - 162 - 10 = 1748.
    // Positions 0 and 1 share x = 10, 2 and 3 share x = 908; the size is subtracted because
    // Corner() gives the picture's lower-coordinate corner.
    for (const Case& c : {Case{0, {10, 10}}, Case{1, {10, 1920 - 162 - 10}}, Case{2, {1080 - 162 - 10, 10}},
                          Case{3, {1080 - 162 - 10, 1920 - 162 - 10}}}) {
        bridge->SetCrosspromotionPosition(c.position);
        EXPECT_EQ(promo->Corner(), c.corner) << c.position;
    }
    EXPECT_FALSE(promo->canShow);  // the game never asks for it
}

TEST_F(ServicesBridgeTest, ThePromotionPictureComesFromALocalFileAndATapOpensItsLink) {
    // The four values fill the first pixel and the other 60 bytes are zero; the test checks that a
    // picture loads, not what it shows. The 16 below is the row stride, 4 pixels of 4 bytes.
    const unsigned char red[4 * 4 * 4] = {255, 0, 0, 255};
    ASSERT_NE(stbi_write_png((data.path / "promo.png").string().c_str(), 4, 4, 4, red, 16), 0);
    Write(File("remote_settings.json"),
          R"({"crosspromotion_url_game": "https://example.com/other-game", "image_url_game": "promo.png"})");
    std::vector<std::string> opened;
    auto links = std::make_unique<LinkRecorder>();
    links->opened = &opened;
    engine::Services::Get(e).links = std::move(links);
    VarnoBridge* bridge = StartBridges();
    Frames(3);
    PromotionManager* promo = bridge->promo;
    EXPECT_EQ(promo->TextureLoaded, PromotionManager::kSprite);
    EXPECT_EQ(e.FindObjectOfType<engine::Button>(), nullptr);  // hidden until asked for
    bridge->ShowPromotion();
    Frames(1);
    // No menu is loaded in this test and no button existed a moment ago, so the one found by type
    // must be the promotion picture.
    engine::Button* picture = e.FindObjectOfType<engine::Button>();
    ASSERT_NE(picture, nullptr);
    picture->onClick.Invoke();
    bridge->RateGame();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/other-game", bridge->url}));
    const auto events = EventNames(File(engine::JsonLinesAnalytics::kFileName));
    // RateGame ran after the tap, yet the tap is still the last event, so opening the rating link
    // writes no event of its own.
    EXPECT_EQ(events.back(), "click_cross_promotion");
    bridge->HidePromotion();
    Frames(1);
    EXPECT_EQ(e.FindObjectOfType<engine::Button>(), nullptr);
}

TEST_F(ServicesBridgeTest, TheSettingsConsentButtonShowsWhereTheFormAppliesAndAsksForItAgain) {
    for (const bool applies : {false, true}) {
        // The file must be written before the engine below is made and stepped, as the answer is
        // taken from it at start.
        Write(File("consent.json"), applies ? R"({"applies": true, "answer": "granted"})" : "{}");
        engine::Engine fresh(4);
        game::content::RegisterScenes(fresh);
        fresh.CreateGameObject("MonoBatchService")->AddComponent<MonoBatchService>();
        fresh.scenes.LoadSceneAsync(game::content::kMenuScene);
        fresh.CreateGameObject("ApplovinBridge")->AddComponent<ApplovinBridge>();
        fresh.CreateGameObject("VarnoBridge")->AddComponent<VarnoBridge>();
        // The scene load and the consent request both finish during these steps; the menu instance
        // is not there to be read before them.
        for (int i = 0; i < 3; ++i) fresh.Step(1.0f / 60);
        UIMenu* menu = UIMenu::Instance();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(VarnoBridge::instance->isHaveGDPR, applies);
        // Opened twice, because the button's state must be right on a reopened panel as well as on
        // the first one.
        for (int opening = 0; opening < 2; ++opening) {
            menu->ShowUISetting(true);
            fresh.Step(1.0f / 60);
            EXPECT_EQ(menu->UISetting->gdprButton->activeSelf(), applies) << opening;
            menu->ShowUISetting(false);
        }
        if (applies) {
            auto* consent = dynamic_cast<engine::LocalConsent*>(engine::Services::Get(fresh).consent.get());
            ASSERT_NE(consent, nullptr);
            EXPECT_FALSE(consent->dialogOpen());  // answered before: no form at start
            // The stored answer is "granted", so the start showed no dialog. The settings button
            // must open it all the same, and the new answer then replaces the old one.
            menu->OnCornfirmAds();
            EXPECT_TRUE(consent->dialogOpen());
            consent->Answer(false);
            EXPECT_EQ(consent->answer, "denied");
        }
        fresh.scenes.DestroyAll();
    }
}

}  // namespace
