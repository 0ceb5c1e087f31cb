#include "game/content/BossTemplates.h"

namespace game::content {

std::vector<const engine::Template*> Map2BossTemplates() { return {}; }

}  // namespace game::content
