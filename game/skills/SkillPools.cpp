/*
 * Hands out reusable objects by tag. Both spawn methods go through Take, which fills the pools if
 * needed, looks for a switched-off instance and otherwise makes a copy. The active flag is the
 * only record of use, so a caller returns an object just by switching it off, and Take leaves the
 * switching on to the spawn methods.
 */
#include "game/skills/SkillPools.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

void SkillPools::FillPools() {
    if (filled_) return;
    filled_ = true;
    for (const Pool& p : Pools) {
        // When two records share a tag, the first one with a template fills the pool and the later
        // one is ignored.
        if (!p.objectTemplate || poolDictionary.count(p.tag)) continue;
        std::vector<engine::Ref<engine::GameObject>> list;
        for (int32_t i = 0; i < p.size; ++i) {
            engine::GameObject* go = engine().Instantiate(*p.objectTemplate, transform());
            if (!go) continue;
            go->SetActive(false);
            list.emplace_back(go);
        }
        poolDictionary[p.tag] = std::move(list);
    }
}

engine::GameObject* SkillPools::Take(const std::string& tag, engine::Transform* parent, bool& fresh) {
    FillPools();
    fresh = false;
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        engine::Log::Error(tag + " dont exits!");
        return nullptr;
    }
    auto& list = it->second;
    // Instances destroyed elsewhere leave null references; dropping them first keeps the loop and
    // front() below from dereferencing one.
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    for (const auto& r : list)
        if (!r->activeSelf()) return r.Get();
    engine::GameObject* copy = nullptr;
    if (!list.empty()) {
        copy = engine().Instantiate(*list.front(), parent);
    } else {
        // Every instance was destroyed by hand: the record's template still makes one.
        for (const Pool& p : Pools)
            if (p.tag == tag && p.objectTemplate) copy = engine().Instantiate(*p.objectTemplate, parent);
    }
    if (!copy) return nullptr;
    // Once listed, the copy is found by later requests as soon as it is switched off.
    list.emplace_back(copy);
    fresh = true;
    return copy;
}

engine::GameObject* SkillPools::SpawnFromPool(const std::string& tag) {
    bool fresh = false;
    engine::GameObject* go = Take(tag, transform(), fresh);
    if (!go) return nullptr;
    // Hit objects may have been moved under something else while they were out.
    if (!fresh) go->transform.SetParent(transform());
    // The kill has to come before the switch-on: an OnEnable may start tweens, as WhirlingBlade's
    // does, and a later kill would end those too.
    engine::Tweens::Kill(&go->transform);
    go->SetActive(true);
    return go;
}

engine::ParticleEffect* SkillPools::SpawnFxFromPool(const std::string& tag, const engine::Vec3& position) {
    bool fresh = false;
    engine::GameObject* go = Take(tag, nullptr, fresh);
    if (!go) return nullptr;
    // Placed while still off, so whatever starts on the switch-on starts at the new position.
    go->transform.SetPosition(position);
    go->SetActive(true);
    return go->GetComponentInChildren<engine::ParticleEffect>(true);
}

int SkillPools::ActiveCount(const std::string& tag) const {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(),
                      [](const engine::Ref<engine::GameObject>& r) { return r && r->activeSelf(); }));
}

}  // namespace game
