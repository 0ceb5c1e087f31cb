#include "game/ui/UIAnimCoin.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ui/UIAnimMotion.h"

namespace game {

namespace {

// Screen positions come from the last layout pass, which a headless run only makes on demand and
// which may predate a button that moved this frame; a burst is rare enough to afford a fresh one.
void RefreshLayout(engine::Engine& e) {
    if (auto* ui = e.FindSystem<engine::UISystem>()) ui->UpdateLayout();
}

engine::Vec2 ScreenPointOf(engine::Transform* t, engine::Vec2 fallback) {
    if (!t) return fallback;
    const auto* rect = t->gameObject->GetComponent<engine::RectTransform>();
    return rect ? rect->PivotScreenPoint() : fallback;
}

}  // namespace

void UIAnimCoin::Awake() {
    if (!coinImg || !coins.empty()) return;
    auto* self = GetComponent<engine::RectTransform>();
    for (int i = 0; i < kCoinCount; ++i) {
        engine::GameObject* coin = CopyCoin();
        if (!coin) return;
        if (auto* rect = coin->GetComponent<engine::RectTransform>(); rect && self) {
            // Anchored on our own pivot, a coin's anchored position is a point in our local frame,
            // which is what ScreenToLocalPoint gives for the start and the target.
            rect->anchorMin = rect->anchorMax = self->pivot;
        }
        // Flying coins must not swallow presses meant for the buttons under them.
        if (auto* image = coin->GetComponent<engine::Image>()) image->raycastTarget = false;
        coin->SetActive(false);
        coins.push_back(coin);
    }
}

engine::GameObject* UIAnimCoin::CopyCoin() {
    if (coinImg->sourceTemplate) return engine().Instantiate(*coinImg, transform());
    // A picture built directly on the screen has no template: copy what a coin shows.
    engine::GameObject* coin = engine().CreateGameObject(coinImg->name, transform());
    auto* rect = coin->AddComponent<engine::RectTransform>();
    if (const auto* src = coinImg->GetComponent<engine::RectTransform>()) {
        rect->sizeDelta = src->sizeDelta;
        rect->pivot = src->pivot;
    }
    auto* image = coin->AddComponent<engine::Image>();
    if (const auto* src = coinImg->GetComponent<engine::Image>()) {
        image->sprite = src->sprite;
        image->color = src->color;
    }
    coin->transform.SetLocalScale(coinImg->transform.localScale());
    return coin;
}

void UIAnimCoin::CoinFx(engine::Transform* startPos) {
    if (!gameObject->activeInHierarchy() || !GetComponent<engine::RectTransform>()) return;
    StopCoroutine(running_);
    RefreshLayout(engine());
    const engine::Vec2 fallback = GetComponent<engine::RectTransform>()->PivotScreenPoint();
    running_ = StartCoroutine(Burst(ScreenPointOf(startPos, fallback)));
}

engine::Sequence UIAnimCoin::Burst(engine::Vec2 startScreen) {
    auto* self = GetComponent<engine::RectTransform>();
    const engine::Vec2 start = self->ScreenToLocalPoint(startScreen);
    for (engine::GameObject* coin : coins) {
        auto* rect = coin->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        engine::Tweens::Kill(rect);
        rect->anchoredPosition = start;
        coin->SetActive(true);
        const engine::Vec2 scatter = start + engine().presentationRandom.insideUnitCircle() * kSpread;
        AnchorMove(rect, scatter, 0.1f)->SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.05f);
    }
    // Read now rather than at the start: the counter may have moved meanwhile.
    RefreshLayout(engine());
    const engine::Vec2 end = self->ScreenToLocalPoint(ScreenPointOf(target, startScreen));
    for (engine::GameObject* coin : coins) {
        auto* rect = coin->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // The last coins may still be scattering; finishing that first gives the flight a
        // settled start.
        engine::Tweens::Kill(rect, true);
        engine::Ref<engine::GameObject> ref(coin);
        AnchorMove(rect, end, engine().presentationRandom.Range(0.5f, 0.8f))
            ->SetEase(engine::Ease::InBack)
            ->SetUpdate(true)
            ->OnComplete([ref] {
                if (ref) ref->SetActive(false);
            });
    }
}

}  // namespace game
