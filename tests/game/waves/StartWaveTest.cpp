// A run started further along the timeline, as `--wave` asks: the earlier waves count as passed,
// the bar shows them covered, and the character is a new run's.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/content/Scenes.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/TimeController.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class StartWaveTest : public testsupport::GameFixture {
protected:
    // The menu, the start wave, then the run as Play brings it up; the first card is taken.
    void StartRunAt(int wave) {
        LoadMenu();
        GameManager::Instance()->startWave = wave;
        GameManager::gameState = GameState::Playing;
        e.scenes.LoadSceneAsync(content::kPlayScene, engine::LoadSceneMode::Additive);
        e.Step(1.0f / 60);
        if (engine::Scene* run = e.scenes.GetSceneByBuildIndex(content::kPlayScene))
            e.scenes.SetActiveScene(run);
        e.Step(1.0f / 60);
        waves = WaveController::Instance();
        tc = TimeController::Instance();
        hud = UIGamePlay::Instance();
        ASSERT_NE(waves, nullptr);
        ASSERT_NE(tc, nullptr);
        ASSERT_NE(hud, nullptr);
    }
    std::string Banner() const { return hud->UIShowWave->GetComponentInChildren<engine::Text>(true)->text; }
    void CheckNewCharacter() {
        CharacterBase* character = GameController::Instance()->characterBase;
        EXPECT_EQ(character->Level, 1);
        EXPECT_FLOAT_EQ(character->CurrentExp, 0);
        EXPECT_FLOAT_EQ(character->currentHealth, character->currentMaxHealth);
        EXPECT_TRUE(character->CanRevive);
    }

    WaveController* waves = nullptr;
    TimeController* tc = nullptr;
    UIGamePlay* hud = nullptr;
};

}  // namespace

TEST_F(StartWaveTest, AfterTheFirstBossTheBarHasCoveredTheFourWavesBeforeItAndRunsOn) {
    StartRunAt(5);  // the HUD's wave 6
    EXPECT_EQ(waves->currentTime, 5);
    EXPECT_EQ(Banner(), "Wave 6");
    EXPECT_NEAR(tc->currentTime, 4 * 60, 0.05);  // at most the frame before the first card paused it
    EXPECT_FALSE(tc->TimeCount);
    CheckNewCharacter();
    hud->ContinuesGame2();
    Seconds(1);
    EXPECT_NEAR(tc->currentTime, 4 * 60 + 1, 0.05);
    EXPECT_EQ(waves->currentTime, 5);
}

TEST_F(StartWaveTest, OnABossWaveTheBarStandsFrozenAndTheBossCountdownRuns) {
    StartRunAt(9);  // the HUD's wave 10, the second boss
    EXPECT_EQ(waves->currentTime, 9);
    EXPECT_EQ(Banner(), "Wave 10");
    EXPECT_FLOAT_EQ(tc->currentTime, 8 * 60);
    EXPECT_TRUE(tc->TimeCount);
    EXPECT_TRUE(tc->IsBossTime);
    CheckNewCharacter();
    hud->ContinuesGame2();
    Seconds(5);
    EXPECT_FLOAT_EQ(tc->currentTime, 8 * 60);
    EXPECT_EQ(waves->currentTime, 9);
}

TEST(StartWaveCount, RegularWavesBeforeAWaveSkipTheBossWaves) {
    EXPECT_EQ(WaveController::RegularWavesBefore(0), 0);
    EXPECT_EQ(WaveController::RegularWavesBefore(4), 4);
    EXPECT_EQ(WaveController::RegularWavesBefore(5), 4);
    EXPECT_EQ(WaveController::RegularWavesBefore(14), 12);
    EXPECT_EQ(WaveController::RegularWavesBefore(15), 12);
}
