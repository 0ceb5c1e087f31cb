/*
 * Runs the start scene frame by frame and checks when the Loading and Menu scenes appear, in a
 * normal start, a paused one and one without the intro. TimeUntil steps the engine until a scene
 * is found and reports unscaled time, which goes on while the game is paused, so a held-up wait
 * shows as a later time.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/shell/GameLoader.h"
#include "support/GameFixture.h"

using namespace game;
using testsupport::GameFixture;

class GameLoaderTest : public GameFixture {
protected:
    // The flag is static and would carry over into the next test.
    ~GameLoaderTest() override { GameLoader::skipIntro = false; }
    // Frames until the named scene is loaded; returns the unscaled time then, or -1.
    double TimeUntil(const std::string& scene, double limit = 30) {
        while (e.time.unscaledTime < limit) {
            if (e.scenes.GetSceneByName(scene)) return e.time.unscaledTime;
            e.Step(1.0f / 60);
        }
        return -1;
    }
};

TEST_F(GameLoaderTest, LoadingAfterFourSecondsThenMenuSixSecondsLater) {
    e.scenes.LoadSceneAsync(game::content::kStartScene);
    double loading = TimeUntil("Loading");
    EXPECT_NEAR(loading, 4.0, 3.0 / 60);
    EXPECT_EQ(e.scenes.sceneCount(), 1);  // it replaced the start scene
    double menu = TimeUntil("Menu");
    EXPECT_NEAR(menu - loading, 6.0, 3.0 / 60);
    EXPECT_EQ(e.scenes.sceneCount(), 1);
    // The loader and the batch service outlive both replacements.
    EXPECT_NE(GameLoader::instance, nullptr);
    EXPECT_NE(MonoBatchService::instance, nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(GameLoaderTest, ScaledWaitsStandStillWhilePaused) {
    e.scenes.LoadSceneAsync(game::content::kStartScene);
    e.Step(1.0f / 60);
    e.time.timeScale = 0;
    Seconds(6);
    EXPECT_EQ(e.scenes.GetSceneByName("Loading"), nullptr);
    e.time.timeScale = 1;
    // About 6 s have passed unscaled, but only one frame of the scaled 4 s wait, so Loading is due
    // near 10 s.
    EXPECT_GT(TimeUntil("Loading"), 9.9);
}

TEST_F(GameLoaderTest, SkipIntroGoesStraightToTheMenu) {
    GameLoader::skipIntro = true;
    e.scenes.LoadSceneAsync(game::content::kStartScene);
    EXPECT_LT(TimeUntil("Menu"), 0.1);
}

TEST_F(GameLoaderTest, ASecondLoaderDestroysItself) {
    e.scenes.LoadSceneAsync(game::content::kStartScene);
    e.Step(1.0f / 60);
    GameLoader* first = GameLoader::instance;
    // The Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> second(e.CreateGameObject("again"));
    second->AddComponent<GameLoader>();
    e.Step(1.0f / 60);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameLoader::instance, first);
}
