#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Graphic;
class SpriteAtlas;
class TextFont;
struct Sprite;

// The interface's place in the frame loop. In the input step it lays out the active canvases and
// turns the frame's pointer events into interface events; in the render step (after LateUpdate)
// it lays out again, clears the engine's 2D layer (Draw2DLayer) and fills it with the frame's
// quads, which the renderer draws over the 3D scene when the window shows the frame. The window
// sets that layer's screen size, which the canvases scale to. The first enabled Canvas creates
// this system; an app that wants it earlier calls UISystem::Get, and creating it before the
// renderer keeps its list complete even for a renderer that draws in its own Render step.
// Headless runs set `drawingEnabled` off: hit tests still work, nothing is built for drawing.
class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& e);
    ~UISystem() override;
    static UISystem& Get(Engine& e) { return e.System<UISystem>(); }

    bool drawingEnabled = true;

    // This frame's quads, in draw order: the engine's Draw2DLayer, whose screenSize the window
    // keeps up to date.
    Draw2D& drawList() { return draw_; }
    const Draw2D& drawList() const { return draw_; }
    EventSystem& events() { return events_; }

    // The font texts are drawn with: the one given here, or the renderer's own font.
    TextFont* font();
    void SetFont(TextFont* font) { font_ = font; }
    const Sprite* FindSprite(std::string_view name);

    // Lays out every active canvas now (rects are otherwise as of the last input or render step).
    void UpdateLayout();
    // The topmost raycast-target graphic under a screen point, as of the last layout.
    Graphic* Raycast(Vec2 screen) const;
    // Graphics laid out by the last layout, in draw order.
    int graphicCount() const { return static_cast<int>(items_.size()); }

    void ProcessInput(Engine&) override;
    void Render(Engine&) override;

    // Canvases join and leave as they are enabled and disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Something may have moved or changed since the last layout (an event handler ran).
    void MarkLayoutDirty() { layoutDirty_ = true; }
    void LayoutIfDirty() {
        if (layoutDirty_) UpdateLayout();
    }

private:
    struct Node {
        Affine2 world;
        Vec2 rectMin, rectMax;
        Rect clip;
    };
    struct Item {
        Graphic* graphic;
        int node;
    };
    void Visit(GameObject* go, const Affine2& parentWorld, Vec2 parentMin, Vec2 parentMax, const Rect& clip, bool root);

    Engine& engine_;
    Draw2D& draw_;
    EventSystem events_;
    TextFont* font_ = nullptr;
    std::unique_ptr<TextFont> defaultFont_;
    SpriteAtlas* atlas_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> order_;
    std::vector<Node> nodes_;
    std::vector<Item> items_;
    bool layoutDirty_ = true;
    bool forDrawing_ = false;
    int64_t frame_ = 0;
};

}  // namespace engine
