#pragma once
namespace engine {
class Engine;
}

namespace game::content {

// One enemy of every kind in a ring around the character, on the arena floor, with the pools,
// the wave lists and the run's hub a fight needs: chasing, hits, knock-backs, get-ups and deaths
// can be watched or driven headless. Each enemy carries a label with its kind's name. Every boss
// template stands idle in a wider ring, labelled with its name.
void BuildGalleryScene(engine::Engine& e);

// How far from the character the ring stands, and the bosses' ring around it.
constexpr float kGalleryRadius = 12;
constexpr float kGalleryBossRadius = 22;

}  // namespace game::content
