#pragma once
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// A vertical list that scrolls by dragging. It sits on the viewport (with a raycast-target
// graphic, e.g. a clear Image, so drags between items reach it); `content` is a child rect that
// it anchors to the viewport's top and stacks its active children in, top to bottom, each as
// tall as its sizeDelta.y. The scroll offset (canvas units the content has moved up) stays
// between 0 and content height minus viewport height; after a flick the list coasts to a stop.
// Children are clipped to the viewport.
class ScrollList : public PointerHandler {
public:
    RectTransform* content = nullptr;
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool layoutChildren = true;
    bool clipContent = true;
    bool inertia = true;
    // Fraction of the coasting speed kept after one second.
    float decelerationRate = 0.135f;

    float scrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float maxScrollOffset() const;
    float contentHeight() const;
    float viewportHeight() const;
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // Stacks the children and applies the offset now (Update does it every frame).
    void Refresh();

    void Update() override;
    void OnDisable() override;

    bool handlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    float Clamp(float offset) const;
    float offset_ = 0;
    float velocity_ = 0;
    float dragStartOffset_ = 0;
    float dragStartY_ = 0;
    float lastFrameOffset_ = 0;
    bool dragging_ = false;
    int dragPointer_ = -1;
};

}  // namespace engine
