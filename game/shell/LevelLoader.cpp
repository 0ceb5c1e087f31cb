#include "game/shell/LevelLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/meta/UIShowSkin.h"
#include "game/ui/UIMenu.h"

namespace game {

void LevelLoader::LoadLevel(int sceneIndex) {
    StartCoroutine(IELoadLevel(sceneIndex));
}

void LevelLoader::UnLoadLevel(int sceneIndex) {
    StartCoroutine(IEUnLoadLevel(sceneIndex));
}

engine::Sequence LevelLoader::IELoadLevel(int sceneIndex) {
    auto& scenes = engine().scenes;
    // Next map or play again: the old run is still there. Its unload is not waited for.
    if (scenes.sceneCount() > 1) {
        UIShowSkin::KeepRunLook(engine());
        scenes.UnloadSceneAsync(currentScene);
    }
    isloading = true;
    percentLoading = 0;
    if (loadingScreen) loadingScreen->SetActive(true);
    runSteps.Clear();
    if (listSteps) listSteps(runSteps);
    co_await engine::WaitForSecondsRealtime(3);
    runSteps.RunAll();
    auto op = scenes.LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Additive);
    if (!op) co_return;
    while (!op->isDone) co_await engine::NextFrame();
    // Objects the run creates as it goes (gems, bosses) belong to the run's scene.
    if (engine::Scene* run = scenes.GetSceneByBuildIndex(sceneIndex)) scenes.SetActiveScene(run);
    if (GameController* gc = GameController::Instance()) gc->EnableCamera();
    if (loadingScreen) loadingScreen->SetActive(false);
}

engine::Sequence LevelLoader::IEUnLoadLevel(int sceneIndex) {
    if (UIMenu* menu = UIMenu::Instance(); menu && menu->UIHome) menu->UIHome->SetActive(true);
    UIShowSkin::KeepRunLook(engine());
    auto op = engine().scenes.UnloadSceneAsync(sceneIndex);
    if (!op) co_return;
    while (!op->isDone) co_await engine::NextFrame();
}

void LevelLoader::Update() {
    if (isloading && !runSteps.done()) runSteps.RunSlice(sliceSeconds);
}

void LevelLoader::FixedUpdate() {
    if (!isloading) return;
    percentLoading += engine().time.unscaledDeltaTime;
    // Past 1 the bar keeps the last value it showed, once the steps are done; until then it
    // never runs ahead of them.
    if (percentLoading > 1 && runSteps.done()) return;
    const float shown = std::min(std::min(percentLoading, 1.0f), runSteps.progress());
    if (loadingImg) loadingImg->SetFillAmount(shown);
    if (loadingTxt) loadingTxt->text = std::to_string(static_cast<int>(shown * 100)) + "%";
    if (character) {
        float x = start + (end - start) * std::clamp(shown, 0.0f, 1.0f);
        // A runner on the interface stands by its anchored position; a world figure by its own.
        if (auto* rect = character->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {x, 34};
        else
            character->transform.SetLocalPosition({x, 34, 46.6f});
    }
}

}  // namespace game
