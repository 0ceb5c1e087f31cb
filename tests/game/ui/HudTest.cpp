/*
 * Drives the in-run HUD inside a stepped engine and checks what the player would see. HudTest
 * starts each of its cases from a built scene whose first card offer has just closed, so the run
 * is paused and game time stands still. A case then acts through pointer and key events or by
 * calling hud and tc directly, lets Frames or Seconds advance the engine, and reads back active
 * flags, texts, positions and run state. Whether a wait follows real time or game time decides how
 * a case must drive it. The ad bridge test builds its own engine and scenes instead of using the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/FixedJoystick.h"
#include "game/player/JoystickInput.h"
#include "game/services/ApplovinBridge.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIWarning.h"

using namespace game;
using hudtest::HudFixture;

namespace {

class HudTest : public HudFixture {
protected:
    void SetUp() override {
        Build();
        Pick(0);  // the first offer closes; the run waits for the player's touch
    }
    // A press and release at a screen point (pixels, y down).
    void Tap(engine::Vec2 at) {
        auto& in = engine::Input::Get(e);
        in.PushPointer({1, engine::PointerEvent::Phase::Down, at});
        // A frame runs between the two events, so the press is handled as a held touch before the
        // release arrives. Both events carry pointer id 1, which makes them one touch.
        Frames(1);
        in.PushPointer({1, engine::PointerEvent::Phase::Up, at});
        Frames(1);
    }
    engine::Vec2 Centre(engine::GameObject* go) {
        // The rect gives its corner and size in the same pixel space that Tap takes, so the result
        // can be passed on directly: a rect at x 100 with width 40 has its centre at 120.
        engine::Rect r = go->GetComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> out;
    // A null entry becomes a readable name, so an unwired panel fails the comparison instead of
    // crashing the test.
    for (auto* go : objects) out.push_back(go ? go->name : "(none)");
    return out;
}

}  // namespace

TEST_F(HudTest, TheBuilderWiresTheHudTheRunClockAndTheStick) {
    for (auto* field : {hud->UIGameOver, hud->UIRevive, hud->UICardRewardOb, hud->UIInGame, hud->TapToPlay,
                        hud->UICoin, hud->UILevelPlayer, hud->HPBoss, hud->UIShowWave})
        EXPECT_NE(field, nullptr);
    // The vectors are compared in order, so this fixes the sequence of the panels as well as their
    // names.
    EXPECT_EQ(Names(hud->UIObs),
              (std::vector<std::string>{"UIInGame", "UICardReward", "UIEndGame", "UIRevive"}));
    EXPECT_NE(hud->UIEndGameScript, nullptr);
    EXPECT_EQ(hud->levelSlider->gameObject->name, "LevelSlider");
    EXPECT_EQ(hud->levelTxt->gameObject->name, "LevelTxt");
    EXPECT_EQ(hud->cointTxt->gameObject->name, "cointTxt");
    EXPECT_EQ(hud->levelSlider->type, engine::Image::Type::Filled);
    EXPECT_EQ(hud->DashBlockImg->type, engine::Image::Type::Filled);
    EXPECT_EQ(hud->HpBossImg->type, engine::Image::Type::Filled);
    ASSERT_NE(hud->nameBoss, nullptr);
    ASSERT_NE(hud->dashTimeTxt, nullptr);

    ASSERT_NE(tc->TimeLineImg, nullptr);
    EXPECT_EQ(tc->TimeLineImg->type, engine::Image::Type::Filled);
    ASSERT_NE(tc->TimeLineObj, nullptr);
    ASSERT_NE(tc->GoldenTimeTxt, nullptr);
    ASSERT_NE(tc->WarningOb, nullptr);
    EXPECT_NE(tc->WarningOb->GetComponent<UIWarning>(), nullptr);

    // Slot rows: six slots each, with the level text the loadout writes; only the HUD's skill row
    // carries cooldown overlays.
    for (auto* row : {hud->SkillSlot1, hud->SkillSlot2, hud->PassiveSlot1, hud->PassiveSlot2}) {
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->childCount(), 6) << row->gameObject->name;
        for (int i = 0; i < 6; ++i) {
            engine::Transform* slot = row->GetChild(i);
            EXPECT_NE(slot->gameObject->GetComponent<engine::Image>(), nullptr);
            EXPECT_NE(slot->Find("LevelTxt"), nullptr);
            // Both sides are booleans: a slot must have the overlay in SkillSlot1 and must lack it
            // in the other three rows.
            EXPECT_EQ(slot->Find("cooldown") != nullptr, row == hud->SkillSlot1) << row->gameObject->name;
        }
    }

    // One stick over the lower half: it reads the finger and resumes a paused run on a press.
    auto sticks = e.FindObjectsOfType<engine::Joystick>(true);
    ASSERT_EQ(sticks.size(), 1u);
    EXPECT_EQ(sticks[0]->mode, engine::Joystick::Mode::Floating);
    EXPECT_NE(sticks[0]->GetComponent<FixedJoystick>(), nullptr);
    EXPECT_EQ(sticks[0]->GetComponent<JoystickInput>()->source, sticks[0]);
    auto* zone = sticks[0]->GetComponent<engine::RectTransform>();
    // Anchors count from the bottom of the screen while touch points count down from the top. On a
    // screen 1920 high, the range 0 to 0.5 therefore covers touch y from 960 to 1920.
    EXPECT_EQ(zone->anchorMin, engine::Vec2(0, 0));
    EXPECT_EQ(zone->anchorMax, engine::Vec2(1, 0.5f));
}

// Every element the HUD and the card offer show lies on the screen of common phones, and every
// text of the builder is large enough to read at phone size.
TEST_F(HudTest, EverythingShownFitsPhoneScreensAndReadsAtPhoneSize) {
    // The card offer, the boss bar and the boss warning are switched on by hand so that they count
    // among the elements measured below.
    hud->UICardRewardOb->SetActive(true);
    hud->HPBoss->SetActive(true);
    tc->ShowBossTime();
    for (engine::Vec2 screen : {engine::Vec2(1080, 1920), engine::Vec2(1080, 2400), engine::Vec2(720, 1280),
                                engine::Vec2(1440, 2560)}) {
        engine::UISystem::Get(e).drawList().screenSize = screen;
        Seconds(1);  // the cards have slid in
        // Rects are read straight after this call, so the layout has to be recomputed for the new
        // screen size and the cards' final places first.
        engine::UISystem::Get(e).UpdateLayout();
        std::vector<engine::RectTransform*> rects;
        hud->gameObject->GetComponentsInChildren<engine::RectTransform>(rects);
        for (auto* rt : rects) {
            if (rt->gameObject == hud->gameObject) continue;
            engine::Rect r = rt->screenRect();
            // A small tolerance in pixels for rounding: on a screen 1080 wide, a right edge at
            // 1081.5 still passes and one at 1082 fails.
            const float slack = 1.5f;
            EXPECT_GE(r.x, -slack) << rt->gameObject->name << " on " << screen.x << "x" << screen.y;
            EXPECT_GE(r.y, -slack) << rt->gameObject->name;
            EXPECT_LE(r.x + r.w, screen.x + slack) << rt->gameObject->name;
            EXPECT_LE(r.y + r.h, screen.y + slack) << rt->gameObject->name;
        }
    }
    std::vector<engine::Text*> texts;
    hud->gameObject->GetComponentsInChildren<engine::Text>(texts, true);
    for (auto* t : texts) {
        // The slot rows' level numbers are the loadout's own small print.
        engine::Transform* slot = t->transform()->parent();
        // A slot's number sits two levels below its row, text to slot to row. The null check
        // covers a text that has no parent.
        engine::Transform* row = slot ? slot->parent() : nullptr;
        if (row == hud->SkillSlot1 || row == hud->SkillSlot2 || row == hud->PassiveSlot1 ||
            row == hud->PassiveSlot2)
            continue;
        EXPECT_GE(t->fontSize, 30) << t->gameObject->name;
    }
}

TEST_F(HudTest, ATouchOnTheLowerScreenResumesTheRunAndTheDashButtonTakesItsOwn) {
    ASSERT_TRUE(hud->IsPause);
    // The prompt is read only after a frame has run, as elsewhere in these tests.
    Frames(1);
    EXPECT_TRUE(hud->TapToPlay->activeSelf());
    // A y of 1500 lies below the middle of the screen, inside the stick's zone.
    Tap({300, 1500});
    EXPECT_FALSE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 1);
    EXPECT_FALSE(hud->TapToPlay->activeSelf());

    auto* stick = e.FindObjectOfType<engine::Joystick>();
    // DashBlockImg is the overlay on the dash button, so its parent gives the area to touch.
    engine::Vec2 dash = Centre(hud->DashBlockImg->transform()->parent()->gameObject);
    EXPECT_GT(dash.y, 960);  // in the stick's half, yet the button takes the touch
    Tap(dash);
    EXPECT_FALSE(character->CanDash);
    EXPECT_FALSE(stick->held());
}

TEST_F(HudTest, SpaceDashesAndTheDigitCountsThreeTwoOneThenHides) {
    // The run has to be going before the key is pressed, because the fixture leaves it paused.
    hud->ContinuesGame2();
    engine::Input::Get(e).SetKey(engine::Key::Space, true);
    // The key is held for exactly one frame, which is enough for a dash to start and use up
    // CanDash.
    Frames(1);
    engine::Input::Get(e).SetKey(engine::Key::Space, false);
    EXPECT_FALSE(character->CanDash);
    Seconds(0.35);  // the dash itself; then the cooldown shows
    ASSERT_TRUE(hud->dashTimeTxt->gameObject->activeSelf());
    // The list starts with the digit already showing and grows only when the text changes, so the
    // many frames that show the same digit leave one entry.
    std::vector<std::string> digits{hud->dashTimeTxt->text};
    while (hud->dashTimeTxt->gameObject->activeSelf() && digits.size() < 400) {
        Frames(1);
        // The frame just run may have hidden the text, so its state is checked again; whatever the
        // text holds once hidden is not recorded.
        if (hud->dashTimeTxt->gameObject->activeSelf() && hud->dashTimeTxt->text != digits.back())
            digits.push_back(hud->dashTimeTxt->text);
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(character->CanDash);
}

TEST_F(HudTest, ShowUIKeepsOnlyThePanelsNamedInTheText) {
    hud->ShowUI("UIEndGame");
    for (auto* panel : hud->UIObs) EXPECT_EQ(panel->activeSelf(), panel->name == "UIEndGame") << panel->name;
    // UIEndGame is on from the first call and missing from this text, so the call must also switch
    // panels off. Several names can share one text.
    hud->ShowUI("UIInGame UIRevive");
    for (auto* panel : hud->UIObs)
        EXPECT_EQ(panel->activeSelf(), panel->name == "UIInGame" || panel->name == "UIRevive") << panel->name;
}

TEST_F(HudTest, TheBossBarNamesTheMapsFinalBossAndFollowsItsHealth) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Chicken Man"}, {2, "Spear Man"}, {3, "Ninja Master"}, {4, ""}};
    // The bar is not hidden between maps, so each call has to replace the name left by the one
    // before.
    for (const auto& [map, name] : cases) {
        GameManager::Instance()->SetMap(map);
        hud->ShowUIBoss(true);
        EXPECT_TRUE(hud->HPBoss->activeSelf());
        EXPECT_EQ(hud->nameBoss->text, name) << "map " << map;
    }
    // Health comes first and the maximum second: 300 of 1200 fills a quarter of the bar.
    hud->UpdateHpBoss(300, 1200);
    EXPECT_FLOAT_EQ(hud->HpBossImg->fillAmount, 0.25f);
    hud->ShowUIBoss(false);
    EXPECT_FALSE(hud->HPBoss->activeSelf());
}

TEST_F(HudTest, TheWaveBannerDropsInOnRealTimeAndHidesAfterFourGameSeconds) {
    ASSERT_EQ(e.time.timeScale, 0);  // still paused after the first card
    hud->ShowWave(2, "Wave");
    auto* rect = hud->UIShowWave->GetComponent<engine::RectTransform>();
    EXPECT_EQ(hud->UIShowWave->GetComponentInChildren<engine::Text>()->text, "Wave 2");
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 500);
    // With the time scale at 0, only a real-time animation can move the banner. It is on its way
    // down after 0.5 s and rests at -140 by 1.1 s.
    Seconds(0.5);
    EXPECT_LT(rect->anchoredPosition.y, 500);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -140);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0);
    // The hide waits on game time: a paused run keeps the banner up.
    Seconds(10);
    EXPECT_TRUE(hud->UIShowWave->activeSelf());
    hud->ContinuesGame2();
    // Game time starts counting only with the resume above, so the ten paused seconds do not
    // shorten the wait: 3.9 s is still below four.
    Seconds(3.9);
    EXPECT_TRUE(hud->UIShowWave->activeSelf());
    // A new wave shows afresh and restarts the wait.
    hud->ShowWave(3, "Wave");
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 500);
    // By now 7.8 game seconds have passed since the resume. The banner is still up only if the
    // second call dropped the first wait; the next 0.2 s brings the new wait to 4.1 s and past its
    // end.
    Seconds(3.9);
    EXPECT_TRUE(hud->UIShowWave->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(hud->UIShowWave->activeSelf());
}

TEST_F(HudTest, TheBossWarningBreathesAndPulsesWhileShown) {
    hud->ContinuesGame2();
    tc->ShowBossTime();
    auto* warning = tc->WarningOb->GetComponent<UIWarning>();
    ASSERT_NE(warning->bg, nullptr);
    EXPECT_FLOAT_EQ(warning->bg->color.a, 0);
    Seconds(0.5);
    EXPECT_GT(warning->bg->color.a, 0.3f);
    EXPECT_GT(warning->warning->localScale().x, 1.05f);
    Seconds(0.5);
    // The alpha one second in serves as the reference for the fade: half a second later it must be
    // lower, whatever its exact value.
    float peak = warning->bg->color.a;
    Seconds(0.5);
    EXPECT_LT(warning->bg->color.a, peak);  // and back
    // This brings the total to 4.5 s since the warning was shown, by which time it has to have
    // hidden itself.
    Seconds(3);
    EXPECT_FALSE(tc->WarningOb->activeSelf());
    // Shown again, it starts from its rest size and a clear background.
    tc->ShowBossTime();
    EXPECT_FLOAT_EQ(warning->warning->localScale().x, 1);
    EXPECT_FLOAT_EQ(warning->bg->color.a, 0);
}

TEST_F(HudTest, TheEndOfTheRunWaitsOnRealTimeThenShowsOnlyTheResult) {
    struct Case {
        bool victory;
        double wait;
    };
    for (Case c : {Case{false, 3}, Case{true, 10}}) {
        SCOPED_TRACE(c.victory ? "victory" : "defeat");
        // Both cases share one scene, so the panels, the result script and the game state are put
        // back first. Otherwise the victory case would find the result of the defeat already
        // showing, and its checks would prove nothing.
        hud->ShowUI("UIInGame");
        hud->UIGameOver->SetActive(false);
        hud->UIEndGameScript->shown = false;
        hud->gameOverStarted = false;  // each case is a run of its own
        GameManager::gameState = GameState::Playing;
        hud->ShowGameOver(c.victory);
        EXPECT_EQ(GameManager::gameState, GameState::GameOver);
        EXPECT_EQ(tc->IsGoldenTime, c.victory);
        // Game time is stopped once the ending has begun, so the result can appear only if its
        // wait runs on real time.
        e.time.timeScale = 0;
        // The two checks bracket the wait: 2.9 s and 3.1 s for a defeat, 9.9 s and 10.1 s for a
        // victory.
        Seconds(c.wait - 0.1);
        EXPECT_FALSE(hud->UIGameOver->activeSelf());
        EXPECT_TRUE(hud->UIInGame->activeSelf());
        Seconds(0.2);
        EXPECT_TRUE(hud->UIGameOver->activeSelf());
        EXPECT_TRUE(hud->UIEndGameScript->shown);
        EXPECT_EQ(hud->UIEndGameScript->isWin, c.victory);
        EXPECT_FALSE(hud->UIInGame->activeSelf());
        EXPECT_FALSE(hud->UICardRewardOb->activeSelf());
        EXPECT_EQ(runData->levelReach, character->Level);
    }
}

TEST_F(HudTest, TheSettingsPanelPausesClosesAndTheStickResumes) {
    hud->ContinuesGame2();
    hud->SettingBtn();
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 0);
    UIMenu* menu = UIMenu::Instance();
    ASSERT_NE(menu, nullptr);
    engine::GameObject* panel = menu->UISettingOb;
    ASSERT_TRUE(panel->activeSelf());
    engine::Transform* content = panel->transform.Find("UI")->Find("Content");
    // During a run the panel shows its InGame group and hides the back button; in the menu scene
    // it is the other way round.
    EXPECT_TRUE(content->Find("InGame")->gameObject->activeSelf());
    EXPECT_FALSE(content->Find("BackBtn")->gameObject->activeSelf());
    Frames(1);
    EXPECT_FALSE(hud->TapToPlay->activeSelf());  // a panel is open: nothing to prompt
    Tap({540, 1600});                            // the panel's cover takes the touch
    EXPECT_TRUE(hud->IsPause);

    menu->UISetting->CloseBtn();
    EXPECT_FALSE(panel->activeSelf());
    // Closing the panel does not resume the run by itself. The prompt comes back on the next
    // frame, and the same touch that the cover swallowed before now reaches the stick.
    Frames(1);
    EXPECT_TRUE(hud->TapToPlay->activeSelf());
    Tap({540, 1600});
    EXPECT_FALSE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 1);
}

TEST(ApplovinBridgeTest, OneCopyLivesAcrossScenesAndNoVideoMeansNoOutcome) {
    engine::Engine e(1);
    e.scenes.Register("A", 0,
                      [&e](engine::Scene&) { e.CreateGameObject("Ads")->AddComponent<ApplovinBridge>(); });
    e.scenes.Register("B", 1, [](engine::Scene&) {});
    e.scenes.LoadSceneAsync("A");
    // A requested load takes effect when the engine steps, so the instance is read only after
    // this.
    e.Step(1.0f / 60);
    ApplovinBridge* first = ApplovinBridge::instance;
    ASSERT_NE(first, nullptr);
    e.scenes.LoadSceneAsync("A");  // a second start scene makes a second copy
    e.Step(1.0f / 60);
    e.scenes.LoadSceneAsync("B");
    e.Step(1.0f / 60);
    e.Step(1.0f / 60);
    // The pointer must still be the first copy after a repeat of its own scene and a change to
    // another. The count of one shows that the second copy did not stay.
    EXPECT_EQ(ApplovinBridge::instance, first);
    EXPECT_EQ(e.FindObjectsOfType<ApplovinBridge>().size(), 1u);

    engine::LogCapture log;
    int outcomes = 0;
    // Both callbacks raise the same counter, so an outcome of either kind would be noticed. The
    // ten steps below leave room for one that arrives late.
    EXPECT_FALSE(first->ShowRewarAdsApplovin([&] { ++outcomes; }, [&] { ++outcomes; }));
    EXPECT_FALSE(first->ShowRewarAdsApplovin([&] { ++outcomes; }, [&] { ++outcomes; }));
    for (int i = 0; i < 10; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Ad not ready"), 2);
    EXPECT_EQ(outcomes, 0);
    // The instance pointer is static and would outlive this engine, so tearing down the scenes has
    // to clear it.
    e.scenes.DestroyAll();
    EXPECT_EQ(ApplovinBridge::instance, nullptr);
}
