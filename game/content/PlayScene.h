#pragma once
namespace engine {
class Engine;
}
namespace game::content {
void BuildPlayScene(engine::Engine& e);
}
