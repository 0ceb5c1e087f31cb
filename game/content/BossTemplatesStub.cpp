#include "game/content/BossTemplates.h"

namespace game::content {

// No boss is authored yet; the bosses' own content replaces this list.
const std::vector<const engine::Template*>& BossTemplates() {
    static const std::vector<const engine::Template*> none;
    return none;
}

}  // namespace game::content
