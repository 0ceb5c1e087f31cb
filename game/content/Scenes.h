#pragma once
namespace engine {
class Engine;
}

namespace game::content {

// Build indices of the game's scenes.
enum SceneIndex { kStartScene = 0, kLoadingScene = 1, kMenuScene = 2, kPlayScene = 3, kGalleryScene = 4 };

// Registers the four scenes with their builders.
void RegisterScenes(engine::Engine& engine);

}  // namespace game::content
