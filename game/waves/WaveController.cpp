#include "game/waves/WaveController.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

engine::Vec3 WaveController::ClamPosSpawn(float x, float y, float z, float border) {
    return {std::clamp(x, -border, border), y, std::clamp(z, -border, border)};
}

void WaveController::RemoveEnemyFromList(engine::Transform* enemy) {
    auto it = std::find_if(EnemyList.begin(), EnemyList.end(), [&](const EnemyRef& r) { return r.Get() == enemy; });
    if (it == EnemyList.end()) return;
    // An enemy only ever stands in its own kind's list, so finding it there needs no kind.
    for (auto& [type, list] : dictMonsterSpawn) {
        if (!list) continue;
        auto k = std::find_if(list->begin(), list->end(), [&](const EnemyRef& r) { return r.Get() == enemy; });
        if (k != list->end()) {
            list->erase(k);
            break;
        }
    }
    EnemyList.erase(it);
}

void WaveController::CheckTotalEnemy(MonsterType type) {
    auto kind = dictMonsterSpawn.find(type);
    if (kind == dictMonsterSpawn.end() || !kind->second) return;
    std::erase_if(*kind->second, [](const EnemyRef& r) { return !r || !r->gameObject->activeSelf(); });
}

}  // namespace game
