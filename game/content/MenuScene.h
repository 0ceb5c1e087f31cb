/*
 * Declares the call that fills an engine with the menu scene.
 */
#pragma once
namespace engine {
class Engine;
}
namespace game::content {
void BuildMenuScene(engine::Engine& e);
}
