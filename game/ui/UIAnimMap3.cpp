/*
 * Builds a pool of hidden tears once, then pulses two transforms and drops the pooled tears in
 * turn while enabled. Awake has to fill the pool before the loop in IETears has anything to move;
 * OnEnable starts the pulses and a fresh loop.
 */
#include "game/ui/UIAnimMap3.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimMotion.h"

namespace game {

namespace {

engine::RectTransform* Rect(engine::GameObject* go) {
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

// The anchored position of `of` seen in the frame of `in`'s parent: both hang under the page.
engine::Vec2 PlaceOf(engine::Transform* of) {
    auto* r = of ? of->gameObject->GetComponent<engine::RectTransform>() : nullptr;
    return r ? r->anchoredPosition : engine::Vec2(0);
}

}  // namespace

void UIAnimMap3::Awake() {
    // A list that already holds tears is left alone, so the pool is not filled twice.
    if (!nuocmat || !ob1 || !nuocmats.empty()) return;
    for (int i = 0; i < kTears; ++i) {
        engine::GameObject* tear = engine().Instantiate(*nuocmat, ob1);
        if (!tear) continue;
        tear->SetActive(false);
        nuocmats.push_back(tear);
    }
}

void UIAnimMap3::OnEnable() {
    for (engine::Transform* t : {ob1, ob2})
        if (t) {
            engine::Tweens::Kill(t);
            t->SetLocalScale(engine::Vec3(1));
            engine::Tweens::Scale(t, 1.2f, 0.3f)->SetLoops(-1, engine::LoopType::Yoyo);
        }
    // The old loop is stopped first, so that two loops never move the same tears.
    StopCoroutine(tears_);
    tears_ = StartCoroutine(IETears());
}

void UIAnimMap3::OnDisable() {
    for (engine::Transform* t : {ob1, ob2})
        if (t) engine::Tweens::Kill(t);
}

engine::Sequence UIAnimMap3::IETears() {
    // Both ends are read once per loop, so moving the template or the target shows only after the
    // next OnEnable.
    const engine::Vec2 from = nuocmat ? PlaceOf(&nuocmat->transform) : engine::Vec2(0);
    const engine::Vec2 to = PlaceOf(target);
    while (true) {
        for (engine::GameObject* tear : nuocmats) {
            engine::RectTransform* rect = Rect(tear);
            if (rect) {
                engine::Tweens::Kill(rect);
                rect->anchoredPosition = from;
                tear->SetActive(true);
                AnchorMove(rect, to, 1.0f)->OnComplete([tear] { tear->SetActive(false); });
            }
            // The wait matches the 1 s fall, so one tear lands as the next starts; with ten tears,
            // each falls about every 10 s.
            co_await engine::WaitForSeconds(1.0f);
        }
        // With an empty pool the inner loop never waits, and without this line the outer loop
        // would spin within a single frame.
        co_await engine::NextFrame();
    }
}

}  // namespace game
