/*
 * Moves a panel in when it is enabled and out on request, with the same three scale steps both
 * ways. The tweens are registered through Track, so that KillTweens can drop them before a new
 * show, a leave or a disable. StartDisable ends in a coroutine that deactivates the parent.
 */
#include "game/ui/UIAnimShowUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIAnimMotion.h"

namespace game {

void UIAnimShowUI::OnEnable() { StartShow(); }

void UIAnimShowUI::OnDisable() {
    KillTweens();
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition = engine::Vec2(defaultPos);
}

void UIAnimShowUI::Track(engine::Tween* t) {
    // Handles of finished tweens are dropped here, so the list does not grow with each step.
    std::erase_if(tweens_, [](const engine::TweenHandle& h) { return !h.IsActive(); });
    tweens_.emplace_back(t);
}

void UIAnimShowUI::KillTweens() {
    for (engine::TweenHandle& h : tweens_) h.Kill();
    tweens_.clear();
}

void UIAnimShowUI::StartShow() {
    KillTweens();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    Track(AnchorMove(rect, engine::Vec2(nextPos), 0.1f)
              ->SetEase(engine::Ease::Linear)
              ->SetUpdate(true)
              ->OnComplete([this] { ScaleF(); }));
}

void UIAnimShowUI::ScaleF() {
    engine::Transform* t = transform();
    const engine::Vec3 steps[] = {{1.2f, 0.5f, 1}, {0.5f, 1.2f, 1}, {1, 1, 1}};
    // The steps are queued by their delays: with delayTime 1 they start at 0, 1 and 2 s.
    for (int i = 0; i < 3; ++i)
        Track(engine::Tweens::Scale(t, steps[i], delayTime)
                  ->SetDelay(static_cast<float>(i) * delayTime)
                  ->SetEase(engine::Ease::Linear)
                  ->SetUpdate(true));
}

void UIAnimShowUI::StartDisable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::UI_Button, false);
    KillTweens();
    ScaleF();
    // With delayTime 1 the panel leaves between 2 and 2.1 s, and the parent is hidden at 2.5 s.
    if (auto* rect = GetComponent<engine::RectTransform>())
        Track(AnchorMove(rect, engine::Vec2(defaultPos), 0.1f)
                  ->SetDelay(2 * delayTime)
                  ->SetEase(engine::Ease::Linear)
                  ->SetUpdate(true));
    if (!gameObject->activeInHierarchy()) return;
    // A repeated press restarts the wait instead of leaving two hides pending.
    StopCoroutine(pendingHide_);
    pendingHide_ = StartCoroutine(HideParentAfter(2.5f * delayTime));
}

engine::Sequence UIAnimShowUI::HideParentAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (engine::Transform* parent = transform()->parent()) parent->gameObject->SetActive(false);
}

}  // namespace game
