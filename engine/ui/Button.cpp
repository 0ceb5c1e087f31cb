/*
 * Turns pointer events into button state, tint and callbacks. One pointer id owns a press: down
 * stores it in pressedBy_, up moves it to releasedBy_, and the click that follows uses it up. The
 * ids change before the callbacks run, so a callback sees the new state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() { RefreshTint(); }

void Button::OnDisable() {
    pressedBy_ = releasedBy_ = -1;
    hoverCount_ = 0;
    RefreshTint();
}

void Button::SetInteractable(bool on) {
    interactable = on;
    // Dropping both ids ends a press under way without onUp, and switching the button off inside
    // onUp also stops the onClick that would follow.
    if (!on) pressedBy_ = releasedBy_ = -1;
    RefreshTint();
}

void Button::RefreshTint() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (!targetGraphic) return;
    targetGraphic->tint = !interactable ? disabledTint : pressed() ? pressedTint : hovered() ? hoverTint : normalTint;
}

void Button::OnPointerEnter(const PointerEventData&) {
    ++hoverCount_;
    if (interactable) onEnter.Invoke();
    RefreshTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    // OnDisable zeroes the count, so an exit can still arrive for an enter it has forgotten.
    if (hoverCount_ > 0) --hoverCount_;
    if (interactable) onExit.Invoke();
    RefreshTint();
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!interactable || pressedBy_ >= 0) return;
    pressedBy_ = e.pointerId;
    releasedBy_ = -1;
    RefreshTint();
    onDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (pressedBy_ != e.pointerId) return;
    pressedBy_ = -1;
    releasedBy_ = e.pointerId;
    RefreshTint();
    if (interactable) onUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (releasedBy_ != e.pointerId) return;
    releasedBy_ = -1;
    if (interactable) onClick.Invoke();
}

void Button::OnPointerCancel(const PointerEventData& e) {
    if (pressedBy_ != e.pointerId) return;
    pressedBy_ = -1;
    RefreshTint();
    if (interactable) onUp.Invoke();
}

}  // namespace engine
