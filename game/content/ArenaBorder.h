#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game::content {

// The layer of the border's walls. They meet only the character's body: the character is fenced
// in with its boss, while enemies, the boss arriving from outside, thrown cyclones and shot
// chickens pass through as if it were not there.
constexpr int kBorderLayer = 14;

// The ring that closes around a boss fight, one per map (index = map number - 1): fence posts
// and rails on the farm, boulders in the mine, stone pillars and walls at the temple. About 16
// units across, its parts stand from 0 to about 2 units over their origin; every border starts
// switched off and the wave controller raises it under the character.
std::vector<engine::GameObject*> BuildArenaBorders(engine::Engine& e);

}  // namespace game::content
