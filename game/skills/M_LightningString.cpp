/*
 * Runs each chain of strikes as its own sequence with its own copy of the targets and its own two
 * end points. The members start, next and listEnemyNear are a shared work area: IEStrike loads
 * them just before StrikeAt and reads the points back just after. No wait may come between those
 * steps, or overlapping chains would mix their points.
 */
#include "game/skills/M_LightningString.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/player/CharacterBase.h"
#include "game/shell/AudioManager.h"
#include "game/skills/LightningBolt.h"
#include "game/skills/SkillPools.h"
#include "game/waves/WaveController.h"

namespace game {

void M_LightningString::SpawnSkill() {
    StartCoroutine(IEStrike());
}

void M_LightningString::RefillNearList() {
    listEnemyNear.clear();
    WaveController* waves = WaveController::Instance();
    if (!waves) return;
    const engine::Vec3 me = transform()->position();
    // References whose enemy is gone are dropped here; an enemy at exactly the search radius still
    // counts.
    for (const auto& ref : waves->listEnemyNear) {
        engine::Transform* enemy = ref.Get();
        if (enemy && glm::distance(enemy->position(), me) <= kSearchRadius) listEnemyNear.emplace_back(enemy);
    }
}

engine::Sequence M_LightningString::IEStrike() {
    start = transform()->position();
    RefillNearList();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::ChainLightning);
    // The chain of this firing keeps its own targets and points, so a next firing that starts
    // while it still runs does not bend it.
    const std::vector<engine::Ref<engine::Transform>> targets = listEnemyNear;
    // Both points begin at the manager, so if the first enemy is gone by its turn, the strike
    // lands above the manager.
    engine::Vec3 from = start;
    engine::Vec3 to = from;
    const int count = Info ? Info->quantity : 0;
    for (int i = 0; i < count; ++i) {
        // Steps past the last target still wait: quantity 5 with two targets strikes twice and the
        // sequence lasts about 1 s.
        if (static_cast<size_t>(i) < targets.size()) {
            start = from;
            next = to;
            listEnemyNear = targets;
            StrikeAt(static_cast<size_t>(i));
            from = start;
            to = next;
        }
        co_await engine::WaitForSeconds(kStepDelay);
    }
}

// The index is not checked here, so i must be below the size of listEnemyNear; IEStrike tests it
// before the call.
void M_LightningString::StrikeAt(size_t i) {
    engine::Transform* strike = InstanceSkillFromPool(kStrikeKey);
    // An enemy gone since the search leaves the strike where the last one was.
    if (engine::Transform* enemy = listEnemyNear[i].Get()) next = enemy->position();
    const engine::Vec3 point = next + engine::Vec3(0, kStrikeHeight, 0);
    SkillPools* pools = SkillPools::Instance();
    engine::GameObject* bolt = pools ? pools->SpawnFromPool(kBoltKey) : nullptr;
    auto* link = bolt ? bolt->GetComponent<LightningBolt>() : nullptr;
    lightning = link ? link->line : nullptr;
    if (link) {
        // Level 1 draws the bolt at weight 1, level 3 at 1 + 0.15 * 2 = 1.3; without Info the
        // weight is 1.
        const float weight = 1 + kBoltWeightPerLevel * static_cast<float>(Info ? Info->level - 1 : 0);
        link->Stretch(start, point, characterBase ? characterBase->GetSkillRange() : 0, weight);
    }
    if (strike) strike->SetPosition(point);
    start = next;
}

}  // namespace game
