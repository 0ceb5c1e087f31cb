/*
 * Follows a run from the menu's play button through the loading screen to the added play scene,
 * and back home again. UIMenu's buttons start each change and LevelLoader carries it out over
 * later frames, so every check comes after stepping the engine. The scene count tells the state:
 * one is the menu alone, two is the menu with a run on top. The last test steps single frames to
 * watch the run's preparation.
 */
#include <gtest/gtest.h>

#include "engine/ui/SpriteAtlas.h"
#include "game/content/SkillIcons.h"
#include "game/core/GameController.h"
#include "game/shell/LevelLoader.h"
#include "game/ui/UIMenu.h"
#include "support/GameFixture.h"

using namespace game;
using testsupport::GameFixture;

class LevelLoaderTest : public GameFixture {};

TEST_F(LevelLoaderTest, PlayShowsTheLoadingScreenForThreeRealSecondsThenAddsTheRun) {
    LoadMenu();
    UIMenu::Instance()->PlayBtn();
    auto* loader = LevelLoader::Instance();
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_TRUE(loader->loadingScreen->activeSelf());
    EXPECT_FALSE(UIMenu::Instance()->UIHome->activeSelf());
    e.time.timeScale = 0;  // the wait is real time: a paused game still loads
    // The checks at 2.9 s and 3.1 s bracket the 3 s wait.
    Seconds(2.9);
    EXPECT_EQ(e.scenes.sceneCount(), 1);
    Seconds(0.2);
    EXPECT_EQ(e.scenes.sceneCount(), 2);
    EXPECT_FALSE(loader->loadingScreen->activeSelf());
    EXPECT_TRUE(GameController::Instance()->mainCamera->gameObject->activeSelf());
    EXPECT_EQ(e.scenes.GetActiveScene()->buildIndex, content::kPlayScene);
}

TEST_F(LevelLoaderTest, PlayAgainReplacesTheRunAndHomeRemovesIt) {
    LoadMenu();
    UIMenu::Instance()->PlayBtn();
    Seconds(3.2);
    engine::Ref<GameController> first(GameController::Instance());
    UIMenu::Instance()->PlayBtn();
    Seconds(0.1);
    EXPECT_FALSE(first);  // unloaded at once, not waited for
    Seconds(3.2);
    EXPECT_EQ(e.scenes.sceneCount(), 2);
    ASSERT_NE(GameController::Instance(), nullptr);
    // Pausing first makes the later check for a time scale of 1 prove that going home restores it.
    e.time.timeScale = 0;
    UIMenu::Instance()->HomeBtn();
    Seconds(0.1);
    EXPECT_EQ(e.scenes.sceneCount(), 1);
    EXPECT_EQ(e.time.timeScale, 1);
    EXPECT_EQ(GameManager::gameState, GameState::Menu);
    EXPECT_TRUE(UIMenu::Instance()->UIHome->activeSelf());
    EXPECT_EQ(e.scenes.GetActiveScene()->name, "Menu");
}

TEST_F(LevelLoaderTest, BarAtHalfShowsFiftyPercentWithTheRunnerInTheMiddle) {
    LoadMenu();
    auto* loader = LevelLoader::Instance();
    loader->isloading = true;
    // Starting at 0.48, the step's 0.02 brings the bar to exactly 0.5.
    loader->percentLoading = 0.5f - 0.02f;
    e.Step(0.02f);  // one physics step adds the frame's 0.02 s
    EXPECT_EQ(loader->loadingTxt->text, "50%");
    EXPECT_NEAR(loader->character->transform.localPosition().x, 0, 1e-3);
    EXPECT_NEAR(loader->loadingImg->fillAmount, 0.5f, 1e-6);
    loader->percentLoading = 1.1f;
    e.Step(0.02f);
    EXPECT_EQ(loader->loadingTxt->text, "50%");  // past 1 nothing changes
    EXPECT_EQ(UIMenu::MordifyNumber(2), "002");
    EXPECT_EQ(UIMenu::MordifyNumber(42), "042");
    EXPECT_EQ(UIMenu::MordifyNumber(123), "123");
}

TEST_F(LevelLoaderTest, TheRunsPreparationIsSpreadOverTheLoadingFramesAndDoneBeforeItsBuild) {
    LoadMenu();
    auto* loader = LevelLoader::Instance();
    // A spent budget still runs one step, so each working frame runs exactly one and frames can be
    // counted against steps.
    loader->sliceSeconds = 0;  // one step a frame, however fast the machine
    UIMenu::Instance()->PlayBtn();
    const size_t steps = loader->runSteps.size();
    ASSERT_GT(steps, 30u);  // the physics world and the thirty pictures at least
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get(e);
    const std::vector<std::string> icons = content::SkillIconNames();
    auto painted = [&] {
        size_t n = 0;
        for (const std::string& name : icons) n += atlas.Lookup(name) != nullptr;
        return n;
    };
    int framesWithWork = 0;
    size_t paintedBeforeBuild = 0;
    for (int frame = 0; frame < 400 && e.scenes.sceneCount() == 1; ++frame) {
        // Read before the step, so when the loop ends this holds the count from just before the
        // frame that added the run's scene.
        paintedBeforeBuild = painted();
        const size_t before = loader->runSteps.ran();
        e.Step(1.0f / 60);
        if (loader->runSteps.ran() > before) ++framesWithWork;
        // Ten working frames have run ten steps, too few to paint all thirty icons.
        if (framesWithWork == 10) {
            EXPECT_LT(painted(), icons.size()) << "all painted in the first frames";
        }
        // The bar never runs ahead of the work.
        if (!loader->runSteps.done()) {
            EXPECT_LE(loader->loadingImg->fillAmount, loader->runSteps.progress());
        }
    }
    EXPECT_EQ(framesWithWork, static_cast<int>(steps));
    ASSERT_EQ(e.scenes.sceneCount(), 2);
    EXPECT_TRUE(loader->runSteps.done());
    EXPECT_EQ(paintedBeforeBuild, icons.size());
}
