#pragma once
namespace engine {
class Engine;
}
namespace game {
class LoadingSteps;
}
namespace game::content {
void BuildPlayScene(engine::Engine& e);
// What the play scene's build can have done ahead, for the loading screen to spread over its
// frames; the build does whatever of it is still undone.
void AddPlaySceneSteps(engine::Engine& e, LoadingSteps& steps);
}
