/*
 * Drives a run to its end through the HUD and checks what follows: the revive offer, the wait, the
 * result screen, the payout and the step to the next map. Some tests let damage end the run, some
 * start the ending with ShowGameOver, and one calls ShowEndGame to look at the screen alone. Waits
 * are chosen against the delays under test: a defeat's result is up within 3.2 s, a victory's
 * within 10.2 s, and the revive offer lasts 7 s. Kills, gold, level and skills go into the run's
 * shared objects before the ending starts, and the labels are read after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/content/EnemyKinds.h"
#include "game/content/EnemyTemplates.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/meta/SaveSystem.h"
#include "game/player/CharacterBase.h"
#include "game/skills/SkillData.h"
#include "game/ui/UIAnimCoin.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIRevive.h"
#include "game/waves/SpawnEventWave.h"
#include "game/waves/WaveController.h"
#include "support/GameFixture.h"

namespace {

using namespace game;

class EndOfRunTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // The run has to be loaded first, because the lookups below find the objects it builds. A
        // failed ASSERT in SetUp keeps the test body from running on null pointers.
        LoadRun();
        hud = UIGamePlay::Instance();
        gc = GameController::Instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(gc, nullptr);
        result = hud->UIEndGameScript;
        ASSERT_NE(result, nullptr);
        // The run's first card offer taken, so nothing but the end of the run holds the screen.
        hud->UICardRewardOb->SetActive(false);
    }

    // Ends the run and waits, on the real clock, for the result screen.
    void FinishRun(bool victory, int map = 1) {
        // The map is set before the ending starts, so the ending already works with it.
        GameManager::Instance()->currentMap = map;
        hud->ShowGameOver(victory);
        Seconds(victory ? 10.2 : 3.2);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(result->shown);
    }

    std::string Line(const char* name) const { return result->ResultText(name)->text; }

    // Slot k counts from 0. The badge is a child of the slot, so it can be hidden while the slot
    // and its icon stay.
    engine::GameObject* Badge(engine::Transform* row, int k) const {
        return row->GetChild(k)->Find("Lv")->gameObject;
    }
    std::string BadgeText(engine::Transform* row, int k) const {
        return Badge(row, k)->transform.Find("lvTxt")->gameObject->GetComponent<engine::Text>()->text;
    }

    // Looked up once per test. A test that starts another run must ask UIGamePlay::Instance()
    // again instead of using this pointer.
    UIGamePlay* hud = nullptr;
    GameController* gc = nullptr;
    UIEndGame* result = nullptr;
};

// The second death, with the automatic revive used: the HUD's revive sequence opens the offer.
TEST_F(EndOfRunTest, TheReviveOfferCountsDownInRealTimeAndThenLoses) {
    CharacterBase* character = gc->characterBase;
    character->CanRevive = false;
    character->TakeDamage(100000);
    // Stops on the frame that opens the offer, at most 2.5 s in, so that the frame count below
    // begins with the countdown.
    for (int i = 0; i < 150 && !hud->UIRevive->activeSelf(); ++i) e.Step(1.0f / 60);
    ASSERT_TRUE(hud->UIRevive->activeSelf());
    ASSERT_TRUE(hud->IsPause);
    ASSERT_EQ(e.time.timeScale, 0);
    auto* revive = hud->UIRevive->GetComponent<UIRevive>();
    ASSERT_NE(revive, nullptr);
    EXPECT_TRUE(revive->IsStart);

    // Paused, so only the real clock moves it: 7 s of frames until the offer closes.
    std::vector<std::string> shown;
    int frames = 0;
    // The limit of 600 frames, 10 s, only ends the loop if the offer fails to close.
    for (; frames < 600 && hud->UIRevive->activeSelf(); ++frames) {
        e.Step(1.0f / 60);
        // A text is stored only when it differs from the last one, which turns some 60 equal
        // frames into one entry. The panel is checked again because the step just made may have
        // closed it.
        if (hud->UIRevive->activeSelf() && (shown.empty() || shown.back() != revive->text->text))
            shown.push_back(revive->text->text);
    }
    // The first text seen is 6, not 7, since a frame has already passed. Seven texts of one second
    // each, with 0 held for the last, give the 420 frames expected below.
    EXPECT_EQ(shown, (std::vector<std::string>{"6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(frames, 7 * 60, 2);
    EXPECT_FALSE(hud->UIRevive->activeSelf());
    EXPECT_FALSE(revive->IsStart);
    EXPECT_EQ(revive->Timecount, 0);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    Seconds(3.1);
    EXPECT_TRUE(result->shown);
    EXPECT_FALSE(result->isWin);
    EXPECT_TRUE(hud->UIGameOver->activeSelf());
}

TEST_F(EndOfRunTest, ReviveRestoresFullHealthMakesTheNextDeathFinalAndStaysPaused) {
    CharacterBase* character = gc->characterBase;
    character->CanRevive = false;
    character->TakeDamage(100000);
    // Long enough for the offer to open and well short of its 7 s countdown, so it is still there
    // to be accepted.
    Seconds(3);
    auto* revive = hud->UIRevive->GetComponent<UIRevive>();
    ASSERT_TRUE(hud->UIRevive->activeSelf());
    ASSERT_TRUE(gc->mainCamera->IsZoomIn);
    revive->ReviveBtn->onClick.Invoke();
    EXPECT_FALSE(hud->UIRevive->activeSelf());
    EXPECT_FLOAT_EQ(character->currentHealth, character->currentMaxHealth);
    // Right after the revive the character still counts as dead while the camera has already left
    // its death state; the two flags do not change together.
    EXPECT_TRUE(character->isDie);
    EXPECT_FALSE(gc->mainCamera->isDie);
    // 8 s is more than the whole countdown plus the time it has already run.
    Seconds(8);  // the offer's countdown is off: no defeat follows
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 0);
    EXPECT_FALSE(result->shown);
    EXPECT_TRUE(hud->TapToPlay->activeSelf());
    // Time stands still after the revive until this call, which sets timeScale back to 1.
    hud->ContinuesGame2();
    EXPECT_EQ(e.time.timeScale, 1);

    // The offer is gone for this run: the next death ends it.
    character->TakeDamage(100000);
    Seconds(3.2);
    EXPECT_FALSE(hud->UIRevive->activeSelf());
    EXPECT_TRUE(result->shown);
    EXPECT_FALSE(result->isWin);
}

// ShowEndGame is called directly, so no wait is needed. Next and Reset exclude each other: a win
// on map 1 offers Next, while a loss on map 2 and a win on map 3 offer Reset.
TEST_F(EndOfRunTest, NextOnlyForAVictoryOnTheFirstTwoMapsWithTitleSoundAndEvent) {
    struct Case {
        bool victory;
        int map;
        bool next;
        const char* title;
        const char* event;
    } cases[] = {
        {true, 1, true, "MAP 1 Completed", "Playing_Victory_1"},
        {false, 2, false, "You Lose", "Playing_Lose_2"},
        {true, 3, false, "MAP 3 Completed", "Playing_Victory_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GameManager::Instance()->currentMap = c.map;
        // A new capture for each case, so that an event logged by an earlier case cannot satisfy
        // this one.
        engine::LogCapture log;
        result->ShowEndGame(c.victory);
        EXPECT_EQ(result->IsVictory(), c.victory);
        EXPECT_EQ(result->NextObBtn->activeSelf(), c.next);
        EXPECT_EQ(result->ResetObBtn->activeSelf(), !c.next);
        EXPECT_EQ(result->title->text, c.title);
        EXPECT_TRUE(log.Contains(std::string("analytics: ") + c.event));
        EXPECT_TRUE(log.Contains(c.victory ? "isVictory True" : "isVictory False"));
    }
}

TEST_F(EndOfRunTest, NoGoldShowsZeroPaysNothingAndFliesNoCoins) {
    // Read before the ending, because the payout changes it.
    const int before = GameManager::Instance()->playerData.Coin;
    gc->inGameData->totalKilled = 37;
    gc->inGameData->goldEarn = 0;
    gc->characterBase->Level = 9;
    FinishRun(false);
    // The lines are read 1.1 s after the screen is up, when they hold their final values.
    Seconds(1.1);
    EXPECT_EQ(Line("TotalKillTxt"), "Total killed: 37");
    EXPECT_EQ(Line("LevelReachTxt"), "Level Reach: 9");
    EXPECT_EQ(Line("GoldEarnTxt"), "Gold Earn: 0");
    EXPECT_FALSE(result->ResultText("TotalTimeTxt")->gameObject->activeSelf());
    EXPECT_FALSE(hud->UICoin->activeSelf());
    EXPECT_EQ(GameManager::Instance()->playerData.Coin, before);
    for (engine::GameObject* coin : result->animCoin->coins) EXPECT_FALSE(coin->activeSelf());
}

TEST_F(EndOfRunTest, GoldIsPaidIntoTheSavedProfileWithACoinFlight) {
    const int before = GameManager::Instance()->playerData.Coin;
    gc->inGameData->goldEarn = 250;
    FinishRun(true);
    // The gold is already in the profile, both in memory and in the save, while the coins are
    // still in the air; the flight does not decide when it is paid.
    EXPECT_EQ(GameManager::Instance()->playerData.Coin, before + 250);
    EXPECT_EQ(SaveSystem::LoadPlayer().Coin, before + 250);
    bool flying = false;
    // One active coin is enough; how many fly at once is left open.
    for (engine::GameObject* coin : result->animCoin->coins) flying = flying || coin->activeSelf();
    EXPECT_TRUE(flying);
    Seconds(0.5);
    EXPECT_EQ(Line("GoldEarnTxt"), "Gold Earn: 250");
}

TEST_F(EndOfRunTest, BadgesShowOnTheHeldSkillsAndPassivesOnly) {
    SkillData* data = SkillData::Instance();
    // Both lists are emptied first, so that only the entries made below can fill slots and the
    // badge counts are exact.
    data->dictSkillAvailable.clear();
    data->dictPassiveAvailable.clear();
    auto skill = [](int level) {
        auto s = std::make_shared<Skill>();
        s->level = level;
        return s;
    };
    auto passive = [](int level) { return std::make_shared<Passive>(level, 0.1f, "boost"); };
    data->dictSkillAvailable[SkillName::Shuriken] = skill(2);
    // Level 5 is the top level and must read "Max"; lower levels read "Lv." and the number, as
    // level 2 gives "Lv.2".
    data->dictSkillAvailable[SkillName::RockFlyAround] = skill(5);
    data->dictSkillAvailable[SkillName::Nova] = skill(1);
    data->dictPassiveAvailable[PassiveName::Dodge] = passive(5);
    data->dictPassiveAvailable[PassiveName::Recovery] = passive(3);
    FinishRun(false);

    ASSERT_EQ(result->SkillsOb->childCount(), 6);
    ASSERT_EQ(result->PassivesOb->childCount(), 6);
    // In the order they were taken, not the order of the names: Shuriken, RockFlyAround, Nova;
    // Dodge, Recovery.
    EXPECT_EQ(BadgeText(result->SkillsOb, 0), "Lv.2");
    EXPECT_EQ(BadgeText(result->SkillsOb, 1), "Max");
    EXPECT_EQ(BadgeText(result->SkillsOb, 2), "Lv.1");
    EXPECT_EQ(BadgeText(result->PassivesOb, 0), "Max");
    EXPECT_EQ(BadgeText(result->PassivesOb, 1), "Lv.3");
    for (int k = 0; k < 6; ++k) {
        // Three skills light slots 0 to 2 and two passives light slots 0 and 1; the badges of the
        // other slots must be off.
        EXPECT_EQ(Badge(result->SkillsOb, k)->activeSelf(), k < 3) << k;
        EXPECT_EQ(Badge(result->PassivesOb, k)->activeSelf(), k < 2) << k;
    }
    auto sprite = [](engine::Transform* row, int k) {
        return row->GetChild(k)->gameObject->GetComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(sprite(result->SkillsOb, 0), "skill/Shuriken");
    EXPECT_EQ(sprite(result->SkillsOb, 1), "skill/RockFlyAround");
    EXPECT_EQ(sprite(result->PassivesOb, 0), "passive/Dodge");
    EXPECT_EQ(sprite(result->PassivesOb, 1), "passive/Recovery");
}

TEST_F(EndOfRunTest, NextStartsARunOnTheNextMap) {
    FinishRun(true, 1);
    // By id: the new run's interface may well be built where the old one was.
    const uint64_t old = hud->InstanceId();
    result->NextBtn();
    // The map number changes within the click itself, while the new run needs the seconds below to
    // load.
    EXPECT_EQ(GameManager::Instance()->currentMap, 2);
    Seconds(4);
    UIGamePlay* fresh = UIGamePlay::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->InstanceId(), old);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

}  // namespace

namespace {

TEST_F(EndOfRunTest, BothScreensFitPhoneScreensAndReadAtPhoneSize) {
    engine::UISystem& ui = engine::UISystem::Get(e);
    for (engine::GameObject* panel : {hud->UIRevive, hud->UIGameOver}) {
        hud->ShowUI(panel->name);
        // All three sizes have the same 9:16 shape, so this varies the scale and not the
        // proportions.
        for (engine::Vec2 screen :
             {engine::Vec2(1080, 1920), engine::Vec2(720, 1280), engine::Vec2(1440, 2560)}) {
            ui.drawList().screenSize = screen;
            // The rectangles read below come from the layout, which must be redone after each
            // change of screen size.
            ui.UpdateLayout();
            std::vector<engine::RectTransform*> rects;
            panel->GetComponentsInChildren<engine::RectTransform>(rects, true);
            for (auto* rt : rects) {
                engine::Rect r = rt->screenRect();
                // Each edge may stick out by 1.5 pixels before it counts as off the screen.
                EXPECT_GE(r.x, -1.5f) << rt->gameObject->name;
                EXPECT_GE(r.y, -1.5f) << rt->gameObject->name;
                EXPECT_LE(r.x + r.w, screen.x + 1.5f) << rt->gameObject->name;
                EXPECT_LE(r.y + r.h, screen.y + 1.5f) << rt->gameObject->name;
            }
        }
        std::vector<engine::Text*> texts;
        panel->GetComponentsInChildren<engine::Text>(texts, true);
        for (auto* t : texts) EXPECT_GE(t->fontSize, 30) << t->gameObject->name;
    }
}

}  // namespace

namespace {

// Has no end of its own, so if it is found not running, something stopped it.
engine::Sequence EndlessWave() {
    for (;;) co_await engine::WaitForSeconds(1);
}

// The map's final boss as the waves bring it: an enemy whose asset says Boss and final.
EnemyBase* FinalBoss(engine::Engine& e, EnemyScriptable& info) {
    // Works on a copy, which leaves the shared Barbarian entry unchanged for other enemies. The
    // boss keeps a pointer to info, so the caller's object must outlive its use by the boss.
    info = *content::EnemyKind(MonsterType::Barbarian);
    info.monsterType = MonsterType::Boss;
    info.isBossFinal = true;
    engine::GameObject* go = e.Instantiate(*content::EnemyTemplate(MonsterType::Barbarian));
    auto* boss = go->GetComponent<EnemyBase>();
    boss->enemyInfo = &info;
    // Init comes after enemyInfo is set, so it sees the boss data and not the template's.
    boss->Init();
    go->transform.SetPosition({0, 0, 6});
    WaveController::Instance()->AddEnemyToList(&go->transform);
    GameController::Instance()->inGameData->BossArrived(go, "CHICKENMAN");
    return boss;
}

// Gives -1 when the profile has no such achievement, which the test's checks for at least 0 tell
// apart from a count of zero.
int AchievementValue(int kind) {
    auto a = GameManager::Instance()->playerData.GetAchievement(kind);
    return a ? a->value : -1;
}

// A map missing from the profile counts as closed.
bool MapOpen(int level) {
    for (const Map& m : GameManager::Instance()->playerData.maps)
        if (m.Level == level) return m.IsOpen;
    return false;
}

TEST_F(EndOfRunTest, TheFinalBossDeathWinsOpensTheNextMapCountsOnceAndStopsTheEventWaves) {
    GameManager::Instance()->currentMap = 1;
    // Without this check a map that was open from the start would make the later one pass for
    // nothing.
    ASSERT_FALSE(MapOpen(2));
    const int kills = AchievementValue(1);
    const int finals = AchievementValue(2);
    ASSERT_GE(kills, 0);
    ASSERT_GE(finals, 0);
    EnemyScriptable info;
    EnemyBase* boss = FinalBoss(e, info);
    SpawnEventWave* runner = WaveController::Instance()->SpawnEvent();
    ASSERT_NE(runner, nullptr);
    // Put into the runner's own handle, because that is where the victory has to find the wave it
    // stops.
    runner->chickenWave = runner->StartCoroutine(EndlessWave());
    Frames(1);

    auto* body = boss->GetComponent<EnemyBodyCollider>();
    // One point above the base health, so a single hit kills.
    body->TakeDamage(boss->maxHealthBase + 1);
    body->TakeDamage(10);  // a skill still hitting the fallen boss
    EXPECT_EQ(AchievementValue(1), kills + 1) << "only the killing hit counts";
    EXPECT_EQ(AchievementValue(2), finals + 1);
    EXPECT_TRUE(MapOpen(2));
    EXPECT_FALSE(e.sequences.IsRunning(runner->chickenWave)) << "the event waves go on after the victory";
    EXPECT_TRUE(hud->gameOverStarted);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    ASSERT_EQ(gc->inGameData->bosses.size(), 1u);
    EXPECT_GE(gc->inGameData->bosses[0].diedAt, gc->inGameData->bosses[0].arrivedAt);

    Seconds(10.2);
    EXPECT_TRUE(result->shown);
    EXPECT_TRUE(result->isWin);
}

// A death during the victory's wait, by a hit or by anything else that empties the bar, must
// neither open a defeat nor pay the run's gold a second time.
TEST_F(EndOfRunTest, ADeathDuringTheVictoryWaitNeitherEndsTheRunAgainNorPaysTwice) {
    const int before = GameManager::Instance()->playerData.Coin;
    gc->inGameData->goldEarn = 100;
    CharacterBase* character = gc->characterBase;
    // Started directly and not through FinishRun, which would sit out the wait in which this test
    // acts.
    hud->ShowGameOver(true);
    Seconds(2);
    // At half health both a loss and a refill would show in the check below.
    character->currentHealth = character->currentMaxHealth / 2;
    character->TakeDamage(10);  // the run is decided: hits take nothing
    EXPECT_FLOAT_EQ(character->currentHealth, character->currentMaxHealth / 2);
    character->CanRevive = false;
    character->SetIsDie(true);
    // Changes the health without going through TakeDamage, so the refusal of hits tested above
    // does not cover this path.
    character->UpdateHealth(-100000);  // the last life spent: a defeat would start here
    // With the 2 s before, this makes 10.3 s, just past the victory's delay.
    Seconds(8.3);
    EXPECT_TRUE(result->shown);
    EXPECT_TRUE(result->isWin);
    EXPECT_EQ(GameManager::Instance()->playerData.Coin, before + 100);
    // Longer than the 3.2 s a defeat needs, so one begun as late as the victory screen would have
    // shown itself and paid by now.
    Seconds(4);
    EXPECT_TRUE(result->isWin);
    EXPECT_EQ(GameManager::Instance()->playerData.Coin, before + 100);
}

}  // namespace
