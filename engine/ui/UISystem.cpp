/*
 * Lays out the canvases into two flat lists that both hit testing and drawing read: nodes_ holds
 * each visited object's transform, rect and clip, and items_ holds the graphics in draw order,
 * each with the index of its node. UpdateLayout rebuilds both by walking the trees through Visit.
 * Raycast reads items_ backwards and Render reads it forwards, so what is drawn on top is hit
 * first. Changes made after a layout show up in neither until the next one, which the dirty flag
 * requests.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontTextFont.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {
namespace {

// Rects that do not meet give a zero size rather than a negative one: spans 0 to 10 and 20 to 30
// give width 0 at 20.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The order is top-left, top-right, bottom-right, bottom-left as seen on an unrotated screen.
// Local y points up, so mx.y is the top edge. Text takes its width and height directions from
// corners 1 and 3 relative to corner 0.
void Corners(const Affine2& w, Vec2 mn, Vec2 mx, Vec2 out[4]) {
    out[0] = w.Apply({mn.x, mx.y});
    out[1] = w.Apply({mx.x, mx.y});
    out[2] = w.Apply({mx.x, mn.y});
    out[3] = w.Apply({mn.x, mn.y});
}

}  // namespace

UISystem::UISystem(Engine& e) : engine_(e), draw_(Draw2DLayer::Get(e)) {}
UISystem::~UISystem() = default;

TextFont* UISystem::font() {
    if (font_) return font_;
    // The default font loads on the first text drawn, so headless runs never read it.
    if (!defaultFont_) defaultFont_ = std::make_unique<FontTextFont>(Font::Default(engine_));
    return defaultFont_.get();
}

const Sprite* UISystem::FindSprite(std::string_view name) {
    // The atlas is looked up again on each call until one exists, then kept; before that, sprites
    // resolve to null.
    if (!atlas_) atlas_ = engine_.FindSystem<SpriteAtlas>();
    return atlas_ ? atlas_->Lookup(name) : nullptr;
}

void UISystem::AddCanvas(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.emplace_back(canvas);
    layoutDirty_ = true;
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    // Also drops references whose canvas is gone.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
    layoutDirty_ = true;
}

void UISystem::UpdateLayout() {
    layoutDirty_ = false;
    ++frame_;
    nodes_.clear();
    items_.clear();

    // Canvases by sort order; an insertion sort keeps equal orders as enabled and needs no
    // buffer.
    order_.clear();
    for (auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Transform* parent = c->gameObject->transform.parent();
        if (parent) {
            // A canvas inside an active one is reached by the outer canvas's walk; starting from
            // it as well would list its graphics twice.
            if (Canvas* outer = parent->gameObject->GetComponentInParent<Canvas>(); outer && outer->isActiveAndEnabled())
                continue;
        }
        order_.push_back(c);
        for (size_t i = order_.size() - 1; i > 0 && order_[i - 1]->sortOrder > order_[i]->sortOrder; --i)
            std::swap(order_[i - 1], order_[i]);
    }

    const Vec2 screen = draw_.screenSize;
    const Rect full{0, 0, screen.x, screen.y};
    for (Canvas* c : order_) {
        // The floor keeps the division below finite when the scale is zero.
        const float s = std::max(c->ScaleFor(screen), 1e-6f);
        c->scaleFactor_ = s;
        c->size_ = screen / s;
        // Canvas units have y up from the bottom-left; the screen has y down from the top-left.
        const Affine2 toScreen{s, 0, 0, -s, 0, screen.y};
        // A canvas point (x, y) lands at (s * x, screen.y - s * y): with s 2 and a screen 1080
        // high, (10, 540) becomes (20, 0).
        Visit(c->gameObject, toScreen, {0, 0}, c->size_, full, true);
    }
}

// Adds an object before its children, so children draw over their parent and later siblings over
// earlier ones.
void UISystem::Visit(GameObject* go, const Affine2& parentWorld, Vec2 parentMin, Vec2 parentMax, const Rect& clip,
                     bool root) {
    RectTransform* rt = nullptr;
    ScrollList* list = nullptr;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (!rt) rt = dynamic_cast<RectTransform*>(comp);
        if (!list) list = dynamic_cast<ScrollList*>(comp);
        if (forDrawing_)
            if (auto* b = dynamic_cast<Button*>(comp)) b->RefreshTint();
    }

    Node node;
    node.clip = clip;
    if (rt && root) {
        // The canvas's own rect is the whole canvas whatever its fields say.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        rt->anchoredPosition = {0, 0};
    }
    if (rt) {
        node.world = rt->Layout(parentMin, parentMax, parentWorld, frame_);
        node.rectMin = rt->rectMin();
        node.rectMax = rt->rectMax();
    } else {
        // Plain objects in the tree group their children without a rect of their own.
        node.world = parentWorld;
        node.rectMin = parentMin;
        node.rectMax = parentMax;
    }
    // An index, not a pointer, because nodes_ may reallocate as the walk goes deeper.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);

    for (const auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) items_.push_back({g, index});

    Rect childClip = clip;
    if (list && list->enabled() && list->clipContent) {
        Vec2 k[4];
        Corners(node.world, node.rectMin, node.rectMax, k);
        // The clip is upright, so a rotated list clips to the box around it: 100 by 100 turned by
        // 45 degrees clips to about 141 by 141. The list's own graphics keep the incoming clip.
        Vec2 lo = glm::min(glm::min(k[0], k[1]), glm::min(k[2], k[3]));
        Vec2 hi = glm::max(glm::max(k[0], k[1]), glm::max(k[2], k[3]));
        childClip = Intersect(clip, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    const Affine2 world = node.world;
    const Vec2 mn = node.rectMin, mx = node.rectMax;
    for (Transform* child : go->transform.children()) {
        GameObject* cg = child->gameObject;
        // Checking the object's own flag is enough, since an inactive parent is never entered.
        if (cg->activeSelf() && !cg->destroyPending()) Visit(cg, world, mn, mx, childClip, false);
    }
}

Graphic* UISystem::Raycast(Vec2 p) const {
    for (size_t i = items_.size(); i-- > 0;) {
        Graphic* g = items_[i].graphic;
        // Checked again because a handler may have disabled the graphic since the layout.
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        const Node& n = nodes_[static_cast<size_t>(items_[i].node)];
        if (!n.clip.Contains(p)) continue;
        // Testing in the rect's own space keeps hits exact for rotated or scaled rects.
        Vec2 local = n.world.Inverse().Apply(p);
        if (local.x >= n.rectMin.x && local.x <= n.rectMax.x && local.y >= n.rectMin.y && local.y <= n.rectMax.y) return g;
    }
    return nullptr;
}

void UISystem::ProcessInput(Engine& e) {
    Input* input = e.FindSystem<Input>();
    if (!input || input->pointerEvents().empty()) return;
    layoutDirty_ = true;
    events_.Process(*this, input->pointerEvents());
}

void UISystem::Render(Engine&) {
    // Cleared even with drawing off, so no quads from an earlier frame remain.
    draw_.Clear();
    if (!drawingEnabled) return;
    // Limits button tint updates to this layout, leaving those done for input without them.
    forDrawing_ = true;
    UpdateLayout();
    forDrawing_ = false;
    GraphicGeometry geo;
    for (const Item& it : items_) {
        const Node& n = nodes_[static_cast<size_t>(it.node)];
        Corners(n.world, n.rectMin, n.rectMax, geo.corners);
        geo.clip = n.clip;
        geo.size = n.rectMax - n.rectMin;
        // The length of the transform's x axis, which rotation does not change: a 1.2 and b 1.6
        // give 2.
        geo.pixelScale = std::sqrt(n.world.a * n.world.a + n.world.b * n.world.b);
        it.graphic->AppendQuads(*this, geo, draw_);
    }
    // Whatever changes before the next input step may move things.
    layoutDirty_ = true;
}

}  // namespace engine
