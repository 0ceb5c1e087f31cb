/*
 * Drives scene loads and unloads through an engine stepped by hand. The fixture registers four
 * scenes whose builders each make one object with a counting component, so a test can tell how
 * many builders ran. A request returns an operation that completes in the next Step, and Ref
 * handles show which objects outlived it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Marker : Component {
    static int awakes;
    void Awake() override { ++awakes; }
};
int Marker::awakes = 0;
}  // namespace

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static, so it would otherwise carry over from the previous test.
        Marker::awakes = 0;
        for (int i = 0; i < 4; ++i) {
            std::string name = i == 0 ? "Start" : i == 1 ? "Loading" : i == 2 ? "Menu" : "Play";
            // The name is captured by value because the builder runs at load time, after this loop
            // variable is gone.
            e.scenes.Register(name, i, [this, name](Scene&) {
                e.CreateGameObject(name + "Object")->AddComponent<Marker>();
            });
        }
    }
    Engine e;
};

TEST_F(SceneTest, AsyncSingleLoadReplacesAndKeepsPersistentObjects) {
    auto op = e.scenes.LoadSceneAsync("Start");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    e.Step(0.01f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    GameObject* keeper = e.CreateGameObject("keeper");
    e.DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    // A Ref tests false once its object is destroyed, which tells the replaced object from the
    // kept one.
    Ref<GameObject> startObj(e.scenes.GetSceneByName("Start")->objectAt(0));

    e.scenes.LoadSceneAsync("Loading");
    e.Step(0.01f);
    EXPECT_EQ(e.scenes.sceneCount(), 1);
    EXPECT_EQ(e.scenes.GetSceneAt(0)->name, "Loading");
    EXPECT_FALSE(startObj);
    EXPECT_TRUE(keep);
    // StartObject and LoadingObject woke once each; keeper carries no Marker.
    EXPECT_EQ(Marker::awakes, 2);
}

TEST_F(SceneTest, AdditiveLoadByIndexThenUnloadAndReload) {
    e.scenes.LoadSceneAsync("Menu");
    e.Step(0.01f);
    e.scenes.LoadSceneAsync(3, LoadSceneMode::Additive);
    e.Step(0.01f);
    ASSERT_EQ(e.scenes.sceneCount(), 2);
    Scene* play = e.scenes.GetSceneByBuildIndex(3);
    ASSERT_NE(play, nullptr);
    // Objects made by the play scene's builder belong to it, not to the active menu scene.
    EXPECT_EQ(play->objectCount(), 1);
    Ref<GameObject> first(play->objectAt(0));
    // Unload and load a fresh copy in one frame without waiting for the unload.
    auto unload = e.scenes.UnloadSceneAsync(3);
    auto reload = e.scenes.LoadSceneAsync(3, LoadSceneMode::Additive);
    e.Step(0.01f);
    EXPECT_TRUE(unload->isDone);
    EXPECT_TRUE(reload->isDone);
    EXPECT_FALSE(first);
    // Menu plus the fresh Play; the old copy is gone.
    EXPECT_EQ(e.scenes.sceneCount(), 2);
    EXPECT_EQ(e.scenes.GetActiveScene()->name, "Menu");
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
    EXPECT_EQ(e.scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(e.scenes.LoadSceneAsync(9), nullptr);
    // Index 3 is registered but was not loaded here, so there is nothing to unload.
    EXPECT_EQ(e.scenes.UnloadSceneAsync(3), nullptr);
}
