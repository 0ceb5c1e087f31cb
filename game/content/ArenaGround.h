#pragma once
#include <vector>

#include "engine/core/Template.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class DecoMap;
}

namespace game::content {

constexpr int kGroundLayer = 6;
constexpr float kGroundHalfSize = 100;  // the arena's spawn square (85) and its decoration fit inside

// The arena floor: one static box on the ground layer whose top is the plane y = 0, with one
// look per map ("Map1Ground".."Map3Ground", switched by the decoration). `looks` receives them
// in map order.
engine::GameObject* BuildArenaGround(engine::Engine& e, std::vector<engine::GameObject*>* looks = nullptr,
                                     engine::Transform* parent = nullptr);

// The decoration of the three maps: farm pieces, mine pieces, temple pieces, the two grasses and
// the statues, each a few low-poly templates.
struct DecorationTemplates {
    std::vector<const engine::Template*> decoMap1, decoMap2, decoMap3, Grass, Grass2, Statues;
};
const DecorationTemplates& Decorations();

// The ground and the decoration scatterer, filled with the templates above and the grounds'
// looks; the scatterer dresses the arena for the chosen map once the scene is complete.
DecoMap* BuildArena(engine::Engine& e, engine::Transform* parent = nullptr);

}  // namespace game::content
