#pragma once
#include <vector>

#include "engine/core/Template.h"

namespace game::content {

// Every boss of the three maps, each template named after its boss (as the wave timeline finds
// them): the three of each map in the order they arrive.
const std::vector<const engine::Template*>& BossTemplates();

// Each map's three bosses, in the order they arrive; authored in Map<N>BossTemplates.cpp.
std::vector<const engine::Template*> Map1BossTemplates();
std::vector<const engine::Template*> Map2BossTemplates();
std::vector<const engine::Template*> Map3BossTemplates();

}  // namespace game::content
