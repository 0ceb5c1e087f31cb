/*
 * Answers text commands with a JSON snapshot of the game. Install hooks Answer up as the debug
 * handler and registers the crowd scene under the name that the "crowd" command loads. Answer
 * first carries out a command it knows and then builds the state in every case, so an unknown
 * command simply reads it.
 */
#include "app/WebDebug.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/CrowdScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/Draw2D.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterBase.h"

namespace app {

void WebDebug::Install(engine::Engine& e) {
    // Both lambdas hold a reference to the engine, so it must outlive the handler and the scene
    // registration.
    engine::WebPlatform::SetDebugHandler([&e](const std::string& command) { return Answer(e, command); });
    e.scenes.Register(kCrowdScene, kCrowdSceneIndex, [&e](engine::Scene&) { CrowdScene::Build(e); });
}

std::string WebDebug::Answer(engine::Engine& e, const std::string& command) {
    if (command == "crowd") e.scenes.LoadSceneAsync(kCrowdScene);
    // Searching back from position 0 can match only at the start, which makes this a prefix test.
    // The number begins after the five characters of the prefix: "gold 50" gives 50, and text
    // without digits gives 0.
    if (command.rfind("gold ", 0) == 0) {
        if (game::GameManager* gm = game::GameManager::CachedInstance())
            gm->UpdateCoin(static_cast<int32_t>(std::strtol(command.c_str() + 5, nullptr, 10)));
    }
    nlohmann::json state;
    nlohmann::json scenes = nlohmann::json::array();
    for (int i = 0; i < e.scenes.sceneCount(); ++i) scenes.push_back(e.scenes.GetSceneAt(i)->name);
    state["scenes"] = scenes;
    engine::Scene* active = e.scenes.GetActiveScene();
    state["scene"] = active ? active->name : "";
    state["gameState"] = static_cast<int>(game::GameManager::gameState);
    game::GameManager* gm = game::GameManager::CachedInstance();
    state["gold"] = gm ? nlohmann::json(gm->playerData.Coin) : nlohmann::json();
    // A json value starts as null and stays so unless the game is in its playing state with a
    // current character.
    nlohmann::json character;
    if (game::GameManager::gameState == game::GameState::Playing)
        if (game::GameController* gc = game::GameController::CachedInstance(); gc && gc->CurrentCharacter()) {
            engine::Vec3 p = gc->CurrentCharacter()->position();
            character = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
        }
    state["character"] = character;
    // False from a dash until its cooldown ends.
    game::GameController* run = game::GameController::CachedInstance();
    state["canDash"] =
        run && run->characterBase ? nlohmann::json(run->characterBase->CanDash) : nlohmann::json();
    state["timeScale"] = e.time.timeScale;
    state["frames"] = e.time.frameCount;
    state["time"] = e.time.unscaledTime;
    const engine::Vec2 screen = engine::Draw2DLayer::Get(e).screenSize;
    state["screen"] = {screen.x, screen.y};
    return state.dump();
}

}  // namespace app
