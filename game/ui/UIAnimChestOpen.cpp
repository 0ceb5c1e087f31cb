/*
 * Plays the opening at each switch-on. OnEnable sets the starting scales and rotations and
 * launches IEOpen, which shakes the chest, waits lidOpenAt, then moves the lid, starts the rays
 * and calls StartFx on openChest.
 */
#include "game/ui/UIAnimChestOpen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/rewards/OpenChest.h"
#include "game/ui/UIAnimMotion.h"

namespace game {

void UIAnimChestOpen::OnEnable() {
    if (chest) {
        chest->SetLocalScale(engine::Vec3(0.2f));
        // OutBack carries the scale a little past 1 before it settles, which gives the drop its
        // bounce.
        engine::Tweens::Scale(chest, 1.0f, 0.2f)->SetEase(engine::Ease::OutBack)->SetUpdate(true);
    }
    if (lid) lid->SetLocalEulerAngles({0, 0, 0});
    if (rays) {
        rays->SetLocalScale(engine::Vec3(0));
        rays->SetLocalEulerAngles({0, 0, 0});
    }
    StartCoroutine(IEOpen());
}

void UIAnimChestOpen::OnDisable() {
    // The rays' spin loops without end, so it has to be killed here; the others may be cut off
    // midway.
    for (engine::Transform* t : {chest, lid, rays})
        if (t) engine::Tweens::Kill(t);
}

engine::Sequence UIAnimChestOpen::IEOpen() {
    // The shake lasts exactly as long as the wait below, so the lid opens as it ends.
    if (chest)
        engine::Tweens::ShakeRotation(chest, engine::Vec3(0, 0, 12), lidOpenAt, 20)
            ->SetUpdate(true)
            ->SetDelay(0);
    co_await engine::WaitForSecondsRealtime(lidOpenAt);
    if (lid)
        engine::Tweens::LocalRotate(lid, {0, 0, -35}, 0.25f)->SetEase(engine::Ease::OutBack)->SetUpdate(true);
    // The offset is added to where the lid stands now: from (0, 10) it moves to (-20, 80).
    if (lid)
        if (auto* rect = lid->gameObject->GetComponent<engine::RectTransform>())
            AnchorMove(rect, rect->anchoredPosition + engine::Vec2(-20, 70), 0.25f)->SetUpdate(true);
    if (rays) {
        engine::Tweens::Scale(rays, 1.0f, 0.4f)->SetEase(engine::Ease::OutQuad)->SetUpdate(true);
        engine::Tweens::LocalRotate(rays, {0, 0, 360}, 4.0f, engine::RotateMode::FastBeyond360)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1, engine::LoopType::Restart)
            ->SetUpdate(true);
    }
    if (openChest) openChest->StartFx();
}

}  // namespace game
