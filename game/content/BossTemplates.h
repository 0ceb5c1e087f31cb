#pragma once
#include <vector>

#include "engine/core/Template.h"

namespace game::content {

// The bosses' templates, map by map in their order of arrival; each is named after its BossName.
const std::vector<const engine::Template*>& BossTemplates();

}  // namespace game::content
