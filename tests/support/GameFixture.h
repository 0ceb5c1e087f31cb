#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/content/Scenes.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/MonoBatchService.h"
#include "game/meta/PlayerData.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UISetting.h"
#include "support/TempDataFolder.h"

namespace testsupport {

// A fresh engine with the game's scenes, its own data folder and the process-wide game state
// back at its start values.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        game::GameManager::gameState = game::GameState::Menu;
        game::PlayerData::Context() = {};
        game::UISetting::IsVibrationOff = true;
        game::content::RegisterScenes(e);
    }
    ~GameFixture() override {
        e.scenes.DestroyAll();
        game::PlayerData::Context() = {};
    }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    // Seconds of frames at 60 per second.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // The menu (with the game manager), and the batch service as the start scene would leave it.
    void LoadMenu() {
        auto* service = e.CreateGameObject("MonoBatchService");
        service->AddComponent<game::MonoBatchService>();
        e.scenes.LoadSceneAsync(game::content::kMenuScene);
        e.Step(1.0f / 60);
    }
    // The map scene added on top of the menu, as a run starts. The character's start opens the
    // first card offer, which pauses the run; `resume` takes the player's touch on the joystick.
    void LoadRun(bool resume = true) {
        LoadMenu();
        game::GameManager::gameState = game::GameState::Playing;
        e.scenes.LoadSceneAsync(game::content::kPlayScene, engine::LoadSceneMode::Additive);
        e.Step(1.0f / 60);
        if (engine::Scene* run = e.scenes.GetSceneByBuildIndex(game::content::kPlayScene)) e.scenes.SetActiveScene(run);
        e.Step(1.0f / 60);
        if (resume)
            if (auto* hud = game::UIGamePlay::Instance()) hud->ContinuesGame2();
    }

    TempDataFolder data;
    engine::Engine e{7};
};

}  // namespace testsupport
