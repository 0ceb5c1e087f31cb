#include "game/content/MenuScene.h"

#include "engine/core/Engine.h"
#include "game/content/MenuLayout.h"
#include "game/content/PlayScene.h"
#include "game/core/GameManager.h"
#include "game/shell/LevelLoader.h"
#include "game/ui/CountCoin.h"

namespace game::content {

void BuildMenuScene(engine::Engine& e) {
    // First: the screens read the profile the manager loads as they wake.
    e.CreateGameObject("GameManager")->AddComponent<GameManager>();
    auto* loader = e.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
    loader->listSteps = [&e](LoadingSteps& steps) { AddPlaySceneSteps(e, steps); };
    BuildMenuScreens(e, loader);
    e.CreateGameObject("CountCoin")->AddComponent<CountCoin>();
}

}  // namespace game::content
