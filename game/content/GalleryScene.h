#pragma once
namespace engine {
class Engine;
}

namespace game::content {

// One enemy of every kind in a ring around the character, on the arena floor, with the pools,
// the wave lists and the run's hub a fight needs: chasing, hits, knock-backs, get-ups and deaths
// can be watched or driven headless. Each enemy carries a label with its kind's name.
void BuildGalleryScene(engine::Engine& e);

// How far from the character the ring stands.
constexpr float kGalleryRadius = 12;

}  // namespace game::content
