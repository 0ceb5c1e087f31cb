#include "game/content/BossTemplates.h"

namespace game::content {

// Joins the three maps' boss lists into one, built on the first call and shared by later callers.
const std::vector<const engine::Template*>& BossTemplates() {
    static const std::vector<const engine::Template*> all = [] {
        std::vector<const engine::Template*> v;
        for (auto list : {Map1BossTemplates(), Map2BossTemplates(), Map3BossTemplates()})
            v.insert(v.end(), list.begin(), list.end());
        return v;
    }();
    return all;
}

}  // namespace game::content
