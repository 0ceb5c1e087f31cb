/*
 * Runs the start-up as one coroutine: the copy that claims instance in Awake survives scene
 * changes and starts IEStartUp, which loads the two scenes in turn. With the intro on, the waits
 * add up to 4 + 3 + 3 = 10 seconds besides the load times.
 */
#include "game/shell/GameLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

GameLoader* GameLoader::instance = nullptr;

void GameLoader::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject);
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject);
    StartCoroutine(IEStartUp());
}

void GameLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameLoader::LoadScene(const std::string& sceneName) {
    engine().scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

// The name is taken by value so the coroutine owns it across its suspensions. If no load operation
// comes back it ends at once, and the caller carries on.
engine::Sequence GameLoader::IELoadScene(std::string sceneName) {
    auto op = engine().scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (!op) co_return;
    while (!op->isDone) co_await engine::NextFrame();
}

engine::Sequence GameLoader::IEStartUp() {
    // Scaled waits: the start-up stands still if the game is paused.
    if (!skipIntro) co_await engine::WaitForSeconds(4);
    co_await IELoadScene("Loading");
    if (!skipIntro) {
        co_await engine::WaitForSeconds(3);
        co_await engine::WaitForSeconds(3);
    }
    co_await IELoadScene("Menu");
    engine::Log::Info("Menu ready");
}

}  // namespace game
