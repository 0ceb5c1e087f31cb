#include "game/waves/WaveController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/shell/AudioManager.h"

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

void WaveController::NurClearBoom() {
    if (EnemyList.empty()) return;
    // Deaths here leave their entries listed; the character's search drops them later. A copy
    // keeps the walk safe from lists changed by the deaths themselves.
    const EnemyListType listed = EnemyList;
    for (const EnemyRef& r : listed) {
        engine::Transform* t = r.Get();
        // Enemies already back in their pool are not on the field to be blown up.
        if (!t || !t->gameObject->activeInHierarchy()) continue;
        if (!t->gameObject->GetComponent<EnemyBodyCollider>()) continue;
        EnemyBase* enemy = t->gameObject->GetComponent<EnemyBase>();
        if (!enemy || enemy->monsterType == MonsterType::Boss) continue;
        enemy->NuclearBomb();
    }
    dictMonsterSpawn.clear();

    GameController* gc = GameController::Instance();
    const engine::Vec3 p = gc && gc->currentCharacter ? gc->currentCharacter->position() : engine::Vec3(0);
    engine::Random& random = engine().random;
    ObjectPool* pool = ObjectPool::Instance();
    AudioManager* audio = AudioManager::Instance();
    for (int i = 0; i < 7; ++i) {
        const engine::Vec3 v = random.onUnitSphere();
        const engine::Vec3 at = ClamPosSpawn(p.x + 7 * v.x, 0.5f, p.z + 7 * v.z, kArenaBorder);
        if (pool) pool->SpawnFxFromPool(at.x, at.y, at.z, "NuclearBomb");
        if (audio) audio->PlaySound(soundType::ExplosionCask);
    }
}

void WaveController::MiniBossDie() {
    // The timeline that advances the wave after a mini-boss is not here yet; say so rather than
    // leave the run silently stuck.
    engine::Log::Info("WaveController: MiniBossDie has no wave timeline to advance yet");
}

void WaveController::SpawnCoinPhysicEndGame(float x, float y, float z) {
    engine::Log::Info("WaveController: SpawnCoinPhysicEndGame at (" + std::to_string(x) + ", " + std::to_string(y) +
                      ", " + std::to_string(z) + ") has no victory coins to drop yet");
}

}  // namespace game
