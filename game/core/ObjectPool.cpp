/*
 * Builds pools of switched-off copies by tag and hands them out. Items and effects share one
 * scheme: the front of a queue is taken and put straight back at the end, so callers return
 * nothing and an object may be reused while still out. Enemies are picked by their active flag
 * instead, so switching one off is what frees it. The spawn calls can return null, for an unknown
 * tag or when no copy is left, and callers must be ready for that.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/PooledEnemy.h"
#include "game/player/Item.h"
#include "game/waves/WaveController.h"

namespace game {

void ObjectPool::Awake() {
    // Overriding Awake replaces the base version, so it is called by hand to register the
    // instance.
    MonoSingleton<ObjectPool>::Awake();
    FillPools();
}

engine::GameObject* ObjectPool::MakeCopy(const engine::Template& templ) {
    engine::GameObject* go = engine().Instantiate(templ, poolParent);
    // For enemies the active flag is the only mark of being in use, so a copy left on would not
    // count as free.
    if (go) go->SetActive(false);
    return go;
}

void ObjectPool::FillPools() {
    auto fillQueues = [this](const std::vector<Pool>& records,
                             std::map<std::string, std::deque<engine::Ref<engine::GameObject>>>& dict) {
        for (const Pool& p : records) {
            // The first record with a tag wins; a later record with the same tag, or a second
            // call, makes no copies.
            if (!p.objectTemplate || dict.count(p.tag)) continue;
            std::deque<engine::Ref<engine::GameObject>> queue;
            for (int32_t i = 0; i < p.size; ++i)
                if (engine::GameObject* go = MakeCopy(*p.objectTemplate)) queue.emplace_back(go);
            dict[p.tag] = std::move(queue);
        }
    };
    fillQueues(ItemsPools, poolItemDictionary);
    for (const Pool& p : EnemyPools) {
        if (!p.objectTemplate || poolEnemyDictionary.count(p.tag)) continue;
        std::vector<engine::Ref<engine::GameObject>> list;
        // An enemy pool always holds one, so a copy can be made from it when all are in use.
        for (int32_t i = 0; i < std::max<int32_t>(p.size, 1); ++i)
            if (engine::GameObject* go = MakeCopy(*p.objectTemplate)) list.emplace_back(go);
        poolEnemyDictionary[p.tag] = std::move(list);
    }
    fillQueues(FxPools, poolFxDictionary);
}

void ObjectPool::LogMissing(const std::string& tag) { engine::Log::Error("Pool with tag " + tag + " doesn't exits!"); }

engine::GameObject* ObjectPool::TakeFront(std::deque<engine::Ref<engine::GameObject>>& queue) {
    // With A, B, C queued, a call returns A and leaves B, C, A. A destroyed object is popped and
    // not put back, so the queue shrinks for good.
    while (!queue.empty()) {
        engine::Ref<engine::GameObject> front = queue.front();
        queue.pop_front();
        if (front) {
            queue.push_back(front);
            return front.Get();
        }
    }
    return nullptr;
}

engine::GameObject* ObjectPool::SpawnFromItemsPool(float x, float y, float z, const std::string& tag) {
    auto it = poolItemDictionary.find(tag);
    if (it == poolItemDictionary.end()) {
        LogMissing(tag);
        return nullptr;
    }
    engine::GameObject* go = TakeFront(it->second);
    if (!go) return nullptr;
    go->transform.SetPositionAndRotation({x, y, z}, engine::Quat(1, 0, 0, 0));
    go->SetActive(true);
    // A text or pickup taken back while still out is listed again; collecting removes one entry.
    if (Item* item = go->GetComponent<Item>())
        if (WaveController* wc = WaveController::Instance()) wc->AddListItems(item);
    return go;
}

engine::ParticleEffect* ObjectPool::SpawnFxFromPool(float x, float y, float z, const std::string& tag, float scaleV) {
    auto it = poolFxDictionary.find(tag);
    if (it == poolFxDictionary.end()) {
        LogMissing(tag);
        return nullptr;
    }
    engine::GameObject* go = TakeFront(it->second);
    if (!go) return nullptr;
    go->transform.SetPositionAndRotation(engine::Vec3(x, y, z) + engine::Vec3(0, 0.1f, 0), engine::Quat(1, 0, 0, 0));
    if (scaleV != 1) go->transform.SetLocalScale(engine::Vec3(scaleV));
    go->SetActive(true);
    engine::ParticleEffect* fx = go->GetComponentInChildren<engine::ParticleEffect>(true);
    if (fx) fx->Play();
    return fx;
}

engine::GameObject* ObjectPool::SpawnEnemyFromPool(const std::string& tag) {
    auto it = poolEnemyDictionary.find(tag);
    if (it == poolEnemyDictionary.end()) {
        LogMissing(tag);
        return nullptr;
    }
    auto& list = it->second;
    // Dead references go first, because the loop below dereferences each entry and front() needs a
    // list that is not empty.
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (list.empty()) return nullptr;
    engine::GameObject* candidate = list.front().Get();
    // There is no early exit, so the last free enemy wins. If none is free, the candidate stays
    // the front one, still active, and serves as the source for a new copy.
    for (const auto& r : list)
        if (!r->activeSelf()) candidate = r.Get();
    if (candidate->activeSelf()) {
        engine::GameObject* copy = engine().Instantiate(*candidate, poolParent);
        if (!copy) return nullptr;
        // Switched off like every free enemy, so the caller's switch-on starts its life where it
        // places it.
        copy->SetActive(false);
        // The copy joins the list, so the pool stays larger and later calls can reuse it.
        list.emplace_back(copy);
        candidate = copy;
    }
    if (PooledEnemy* enemy = candidate->GetComponentInChildren<PooledEnemy>(true)) enemy->ResetForPool();
    return candidate;
}

void ObjectPool::OffAllObject() {
    if (!poolParent) return;
    // Enemies, items and effects are all created under this parent, so one loop reaches them, and
    // it also makes the enemies free again.
    for (size_t i = 0; i < poolParent->children().size(); ++i) poolParent->children()[i]->gameObject->SetActive(false);
}

}  // namespace game
