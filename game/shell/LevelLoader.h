#pragma once
#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"
#include "game/shell/LoadingSteps.h"

namespace game {

// Adds the play scene on top of the menu when a run starts, behind a loading screen with a bar,
// and removes it again when the player goes home.
class LevelLoader : public MonoSingleton<LevelLoader> {
public:
    engine::GameObject* loadingScreen = nullptr;
    bool isloading = false;
    engine::Image* loadingImg = nullptr;
    engine::Text* loadingTxt = nullptr;
    engine::GameObject* character = nullptr;  // the runner along the bar
    int currentScene = 3;
    float percentLoading = 0;
    float start = -225;
    float end = 225;

    // What the run's build can have done ahead (listed by the content as each load starts), run
    // a slice of about sliceSeconds of wall-clock time a frame while the loading screen waits;
    // whatever is left runs before the scene is built.
    LoadingSteps runSteps;
    std::function<void(LoadingSteps&)> listSteps;
    double sliceSeconds = 0.005;

    void LoadLevel(int sceneIndex);
    void UnLoadLevel(int sceneIndex);
    // The bar fills on the physics step with the last frame's real time.
    void FixedUpdate() override;
    void Update() override;

    engine::Sequence IELoadLevel(int sceneIndex);
    engine::Sequence IEUnLoadLevel(int sceneIndex);
};

}  // namespace game
