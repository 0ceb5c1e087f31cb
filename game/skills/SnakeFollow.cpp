/*
 * Moves one body segment to its target's position on each physics step and ties its visibility to
 * the snake's.
 */
#include "game/skills/SnakeFollow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ObjectPool.h"

namespace game {

void SnakeFollow::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void SnakeFollow::Start() {
    ObjectPool* pool = ObjectPool::Instance();
    engine::Transform* parent = pool ? (pool->poolParent ? pool->poolParent : pool->transform()) : nullptr;
    transform()->SetParent(parent, true);
}

void SnakeFollow::FixedUpdate() {
    engine::Transform* t = target.Get();
    // When a segment goes, the one behind it loses its target in turn, so the body disappears from
    // the front backwards.
    if (!t) {
        engine().Destroy(gameObject);
        return;
    }
    const bool out = snake && snake->activeInHierarchy();
    // Only the visible part is switched; the segment stays on so that this method keeps running
    // and can show it again.
    if (look && look->gameObject->activeSelf() != out) look->gameObject->SetActive(out);
    if (rb)
        rb->MovePosition(t->position());
    else
        transform()->SetPosition(t->position());
}

}  // namespace game
