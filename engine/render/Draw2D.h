#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

// A texture known to the renderer. 0 is a 1x1 white texture, so untextured quads use it.
using TextureId = uint32_t;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels; origin at the top-left of the screen, y down
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// One textured, coloured quad of the interface, in screen pixels (corners in order:
// top-left, top-right, bottom-right, bottom-left).
struct Quad2D {
    Vec2 pos[4];
    Vec2 uv[4];
    Color color;
    TextureId texture = 0;
    Rect clip{0, 0, 1e9f, 1e9f};  // scissor rectangle in screen pixels
};

// The interface's drawing for one frame: filled by the interface toolkit after the game's
// updates, drawn by the renderer on top of the 3D scene in order. Headless runs fill it too (so
// layout and hit tests are the same) and nobody draws it.
class Draw2D {
public:
    void Clear() { quads_.clear(); }
    void Add(const Quad2D& q) { quads_.push_back(q); }
    const std::vector<Quad2D>& quads() const { return quads_; }
    // Screen size in pixels, set by the window (headless: the reference size scaled to 540 x 960).
    Vec2 screenSize{540, 960};

private:
    std::vector<Quad2D> quads_;
};

// Pixels the renderer uploads as a texture. Interface code makes font and icon atlases this way
// (CPU side); the renderer turns them into GPU textures when it has a context.
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
    uint32_t version = 0;       // bump after changing the pixels so the renderer re-uploads
};


// The engine's own Draw2D, shared by the interface (fills it: clear, then add the frame's quads),
// the window (sets screenSize) and the renderer (draws it last, just before the frame is shown).
// Reach it with Draw2DLayer::Get(engine); headless runs get one too.
class Draw2DLayer : public EngineSystem {
public:
    explicit Draw2DLayer(Engine&) {}
    static Draw2D& Get(Engine& e) { return e.System<Draw2DLayer>().draw; }
    Draw2D draw;
};

}  // namespace engine
