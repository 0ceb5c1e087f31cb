#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Affine2.h"

namespace engine {

// Where an interface element sits inside its parent's rect. Layout coordinates are canvas units
// with y up: anchor (0,0) is the parent's bottom-left corner, (1,1) its top-right. The pivot is
// the point of this rect that `anchoredPosition` places (relative to the anchor reference point)
// and about which the object's Transform local scale (and z rotation) apply; that scale carries
// over to the children.
//
// The computed values below are filled by the interface's layout pass (UISystem), once per frame
// for every element under an active canvas, and read the state of the last pass.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    // Size beyond the distance between the anchors: the size itself when both anchors coincide.
    Vec2 sizeDelta{100, 100};

    void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    void SetAnchoredPositionX(float x) { anchoredPosition.x = x; }
    void SetAnchoredPositionY(float y) { anchoredPosition.y = y; }
    void SetSizeDelta(Vec2 s) { sizeDelta = s; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void SetPivot(Vec2 p) { pivot = p; }
    // Fills the parent with the given margins (left/bottom in `min`, right/top in `max`, inward).
    void Stretch(Vec2 marginMin = {0, 0}, Vec2 marginMax = {0, 0});

    // ---- results of the last layout pass ----
    // This rect in its layout frame (canvas units, y up) and its size.
    Vec2 rectMin() const { return rectMin_; }
    Vec2 rectMax() const { return rectMax_; }
    Vec2 size() const { return rectMax_ - rectMin_; }
    // Maps this rect's layout frame to screen pixels (scale and rotation of this object and its
    // parents included).
    const Affine2& layoutToScreen() const { return world_; }
    // Screen pixels (top-left origin, y down). Corners: top-left, top-right, bottom-right,
    // bottom-left, as Quad2D wants them.
    void GetScreenCorners(Vec2 out[4]) const;
    Rect screenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this rect's own units, relative to its pivot, y up. A child anchored at
    // this rect's pivot point with this as its anchoredPosition sits under the screen point.
    Vec2 ScreenToLocalPoint(Vec2 screen) const;
    // Where the pivot is on the screen.
    Vec2 PivotScreenPoint() const { return world_.Apply(rectMin_ + (rectMax_ - rectMin_) * pivot); }
    // Sets anchoredPosition so this rect's pivot lands on a screen point (from the parent's
    // placement in the last layout pass).
    void PlaceAtScreenPoint(Vec2 screen);
    // Screen pixels per layout unit along x, from the last layout pass.
    float screenScale() const;
    // Frame count of the last layout pass that placed this rect; 0 before any.
    int64_t layoutFrame() const { return layoutFrame_; }

    // Layout pass: places this rect inside a parent rect given in the same layout frame, with
    // `parentToScreen` mapping that frame to the screen, and returns this rect's own frame map.
    const Affine2& Layout(Vec2 parentMin, Vec2 parentMax, const Affine2& parentToScreen, int64_t frame);

private:
    Vec2 rectMin_{0, 0};
    Vec2 rectMax_{0, 0};
    Vec2 parentMin_{0, 0};
    Vec2 parentMax_{0, 0};
    Affine2 parentWorld_;
    Affine2 world_;
    int64_t layoutFrame_ = 0;
};

}  // namespace engine
