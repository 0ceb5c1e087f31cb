/*
 * Works out where a rect lies inside its parent and on the screen. Layout stores the rect, its
 * parent's rect and the maps to the screen; the corner, hit-test and conversion methods read only
 * that stored state, so a changed anchor or offset shows in them after the next Layout.
 * PlaceAtScreenPoint runs the layout sum backwards to find the anchoredPosition for a given screen
 * point.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void RectTransform::Stretch(Vec2 marginMin, Vec2 marginMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With the anchors on the parent's corners, the margins shrink the size and shift the pivot.
    sizeDelta = -(marginMin + marginMax);
    // With a centred pivot, margins of 10 left and 30 right give a sizeDelta.x of -40 and an
    // anchoredPosition.x of 5 - 15 = -10. In a parent 200 wide, Layout then puts the pivot at 90
    // and the rect from 10 to 170.
    anchoredPosition = marginMin * (Vec2(1, 1) - pivot) - marginMax * pivot;
}

const Affine2& RectTransform::Layout(Vec2 parentMin, Vec2 parentMax, const Affine2& parentToScreen, int64_t frame) {
    Vec2 parentSize = parentMax - parentMin;
    Vec2 aMin = parentMin + parentSize * anchorMin;
    Vec2 aMax = parentMin + parentSize * anchorMax;
    Vec2 sz = (aMax - aMin) + sizeDelta;
    Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    rectMin_ = pivotPos - sz * pivot;
    rectMax_ = rectMin_ + sz;
    parentMin_ = parentMin;
    parentMax_ = parentMax;
    parentWorld_ = parentToScreen;
    layoutFrame_ = frame;

    const Transform& t = gameObject->transform;
    Vec3 s = t.localScale();
    const Quat& q = t.localRotation();
    float degrees = 0;
    if (q.z != 0) degrees = math::ToEuler(q).z;
    // Scale and rotation go only into world_; rectMin_ and rectMax_ stay unscaled, so code that
    // reads them must apply the map as well.
    if (s.x == 1 && s.y == 1 && degrees == 0)
        world_ = parentToScreen;
    else
        world_ = parentToScreen * Affine2::ScaleRotateAbout(pivotPos, Vec2(s.x, s.y), degrees);
    return world_;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    out[0] = world_.Apply({rectMin_.x, rectMax_.y});
    out[1] = world_.Apply({rectMax_.x, rectMax_.y});
    out[2] = world_.Apply({rectMax_.x, rectMin_.y});
    out[3] = world_.Apply({rectMin_.x, rectMin_.y});
}

Rect RectTransform::screenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    Vec2 lo = c[0], hi = c[0];
    // Rotation can make any corner the outermost one, so all four are compared; a turned rect
    // yields its bounding box.
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    // Taking the point back into the layout frame tests a rotated rect by its true outline, not by
    // its bounding box.
    Vec2 p = world_.Inverse().Apply(screen);
    return p.x >= rectMin_.x && p.x <= rectMax_.x && p.y >= rectMin_.y && p.y <= rectMax_.y;
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    Vec2 pivotPos = rectMin_ + (rectMax_ - rectMin_) * pivot;
    return world_.Inverse().Apply(screen) - pivotPos;
}

void RectTransform::PlaceAtScreenPoint(Vec2 screen) {
    // The parent's own rect is current even when this one was hidden at the last layout.
    Affine2 parentWorld = parentWorld_;
    Vec2 parentMin = parentMin_, parentMax = parentMax_;
    // A parent that has never been laid out (frame 0) has no usable rect, so the values kept from
    // this rect's own last pass stand in.
    if (Transform* p = gameObject->transform.parent())
        if (const RectTransform* prt = p->gameObject->GetComponent<RectTransform>(); prt && prt->layoutFrame_ > 0) {
            parentWorld = prt->world_;
            parentMin = prt->rectMin_;
            parentMax = prt->rectMax_;
        }
    Vec2 target = parentWorld.Inverse().Apply(screen);
    Vec2 parentSize = parentMax - parentMin;
    Vec2 aMin = parentMin + parentSize * anchorMin;
    Vec2 aMax = parentMin + parentSize * anchorMax;
    anchoredPosition = target - (aMin + (aMax - aMin) * pivot);
}

float RectTransform::screenScale() const { return std::sqrt(world_.a * world_.a + world_.b * world_.b); }

}  // namespace engine
