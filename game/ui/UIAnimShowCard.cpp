/*
 * Slides a row of cards from one shared x to their own resting places. Awake records those places
 * and the rest depends on them: PutAside parks the cards at their recorded heights, OnEnable
 * tweens them home, and OnDisable parks them again.
 */
#include "game/ui/UIAnimShowCard.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimMotion.h"

namespace game {

namespace {

engine::RectTransform* RectOf(engine::GameObject* card) {
    return card ? card->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void UIAnimShowCard::Awake() {
    defaultPos.clear();
    for (engine::GameObject* card : cards) {
        const engine::RectTransform* rect = RectOf(card);
        // A missing card still gets an entry, so index i means the same card in both lists.
        defaultPos.emplace_back(rect ? rect->anchoredPosition : engine::Vec2(0), 0);
    }
    PutAside();
}

void UIAnimShowCard::PutAside() {
    for (engine::TweenHandle& h : tweens_) h.Kill();
    tweens_.clear();
    for (size_t i = 0; i < cards.size() && i < defaultPos.size(); ++i)
        if (engine::RectTransform* rect = RectOf(cards[i])) rect->anchoredPosition = {dis, defaultPos[i].y};
}

void UIAnimShowCard::OnEnable() {
    for (size_t i = 0; i < cards.size() && i < defaultPos.size(); ++i) {
        engine::RectTransform* rect = RectOf(cards[i]);
        if (!rect) continue;
        // With timeMove at 0.25, the first three cards land after 0.25, 0.5 and 0.75 s.
        const float duration = static_cast<float>(i + 1) * timeMove;
        tweens_.emplace_back(AnchorMove(rect, engine::Vec2(defaultPos[i]), duration)
                                 ->SetEase(engine::Ease::InFlash)
                                 ->SetUpdate(true));
    }
}

void UIAnimShowCard::OnDisable() { PutAside(); }

}  // namespace game
