/*
 * Scrolls a content rect by an offset that comes from dragging or coasting. Drag events set the
 * offset from the finger's travel since the press, while Update measures the speed of that
 * movement and, once the finger is gone, spends it. Update finishes with Refresh, which restacks
 * the children and clamps the offset. One pointer owns the drag until it ends or the component is
 * disabled.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollList::viewportHeight() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->size().y : 0;
}

float ScrollList::contentHeight() const { return content ? content->sizeDelta.y : 0; }

// Content shorter than the viewport gives 0, which keeps the upper bound in Clamp from falling
// below the lower one, as std::clamp requires.
float ScrollList::maxScrollOffset() const { return std::max(0.0f, contentHeight() - viewportHeight()); }

float ScrollList::Clamp(float offset) const { return std::clamp(offset, 0.0f, maxScrollOffset()); }

void ScrollList::SetScrollOffset(float offset) {
    offset_ = offset;
    velocity_ = 0;
    Refresh();
}

void ScrollList::Refresh() {
    if (!content) return;
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    // With anchors and pivot on the top edge, a positive anchoredPosition.y lifts the content, so
    // the offset can be used as it is.
    content->pivot = {0.5f, 1};
    content->sizeDelta.x = 0;
    if (layoutChildren) {
        // `y` is the distance from the content's top to the next item. With paddingTop 10, spacing
        // 5 and two items 50 tall, they sit at -10 and -65, and the content is 115 tall plus
        // paddingBottom.
        float y = paddingTop;
        bool first = true;
        for (Transform* child : content->gameObject->transform.children()) {
            if (!child->gameObject->activeSelf()) continue;
            RectTransform* item = child->gameObject->GetComponent<RectTransform>();
            if (!item) continue;
            if (!first) y += spacing;
            first = false;
            item->anchorMin.y = item->anchorMax.y = 1;
            item->pivot.y = 1;
            item->anchoredPosition.y = -y;
            y += item->sizeDelta.y;
        }
        content->sizeDelta.y = y + paddingBottom;
    }
    // Clamping follows the stacking because the new content height sets the limit; a list that has
    // lost items is pulled back into range here.
    offset_ = Clamp(offset_);
    content->anchoredPosition = {0, offset_};
}

void ScrollList::Update() {
    const float dt = engine().time.unscaledDeltaTime;
    if (dragging_) {
        if (dt > 0) {
            float v = (offset_ - lastFrameOffset_) / dt;
            // Moves part of the way to the measured speed to smooth out jitter: a fifth of the gap
            // at dt 0.02, all of it from 0.1 up.
            velocity_ += (v - velocity_) * std::min(1.0f, dt * 10);
        }
    } else if (velocity_ != 0) {
        if (!inertia) {
            velocity_ = 0;
        } else {
            offset_ += velocity_ * dt;
            // Raising the rate to dt makes the slowdown independent of frame rate; at 0.135 a
            // speed of 1000 is down to 135 after one second.
            velocity_ *= std::pow(decelerationRate, dt);
            // The decay alone approaches zero without settling there, so speeds below one unit per
            // second are cut off.
            if (std::abs(velocity_) < 1) velocity_ = 0;
            float clamped = Clamp(offset_);
            if (clamped != offset_) {
                offset_ = clamped;
                velocity_ = 0;
            }
        }
    }
    Refresh();
    // Recorded after Refresh, so a correction made by clamping is not taken for finger movement
    // next frame.
    lastFrameOffset_ = offset_;
}

void ScrollList::OnDisable() {
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = 0;
}

void ScrollList::OnInitializePotentialDrag(const PointerEventData&) {
    // A press catches a coasting list, but a second finger leaves the speed of a running drag
    // alone.
    if (!dragging_) velocity_ = 0;
}

void ScrollList::OnBeginDrag(const PointerEventData& e) {
    if (dragging_) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    velocity_ = 0;
    dragStartOffset_ = offset_;
    // From where the finger went down, so the travel that made this a drag is not lost.
    dragStartY_ = rt->ScreenToLocalPoint(e.pressPosition).y;
    lastFrameOffset_ = offset_;
}

void ScrollList::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    // Finger up (layout y up) lifts the content: the offset grows by the distance travelled.
    offset_ = Clamp(dragStartOffset_ + rt->ScreenToLocalPoint(e.position).y - dragStartY_);
    if (content) content->anchoredPosition = {0, offset_};
}

void ScrollList::OnEndDrag(const PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    // A flick released in the frame it moved still carries that frame's speed.
    const float dt = engine().time.unscaledDeltaTime;
    if (dt > 0) velocity_ += ((offset_ - lastFrameOffset_) / dt - velocity_) * std::min(1.0f, dt * 10);
    dragging_ = false;
    dragPointer_ = -1;
}

}  // namespace engine
