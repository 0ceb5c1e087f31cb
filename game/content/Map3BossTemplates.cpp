#include "game/content/BossTemplates.h"

namespace game::content {

std::vector<const engine::Template*> Map3BossTemplates() { return {}; }

}  // namespace game::content
