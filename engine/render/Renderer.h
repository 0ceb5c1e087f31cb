#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"

namespace engine {

class Draw2D;
class Mesh;
class Window;

// Draws the frame with OpenGL 3.3 core (the same shaders run on GLES 3.0). Created by the Window
// once its context exists, so headless runs have none: their components keep simulating and
// nothing is drawn.
//
// Render (the engine's frame step 7) draws the 3D scene from the main camera: the mesh
// renderers instanced by mesh and material, lit by one directional light with a soft ambient,
// then blob shadows, particles, line bolts, world texts, and the saturation pass. FinishFrame
// draws the interface's Draw2D quads on top; the window calls it before showing the frame or
// taking a screenshot, so whatever filled Draw2D during the frame is in it.
class Renderer : public EngineSystem {
public:
    // Needs the window's GL context to be current.
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(Engine&) override;
    void FinishFrame();

    // Drawable size in pixels; the window sets it when it opens and on every resize.
    void SetViewport(int width, int height);
    Vec2 viewportSize() const;

    // Work a scene's first frame would otherwise do, done ahead (a loading screen spreads it
    // over its frames): each pipeline drawn once so a software rasteriser builds its code
    // (steps 0 to warmUpSteps() - 1), a texture's pixels or a mesh sent to the GPU. What they
    // draw is cleared before the next frame is drawn.
    int warmUpSteps() const;
    void WarmUp(int step);
    void UploadTexture(TextureId id);
    void UploadMesh(const Mesh* mesh);

    // The context is going away: frees every GL object; the renderer draws nothing after.
    void ReleaseGpu();
    // A new context is current: builds the GL objects again (after ReleaseGpu).
    bool AcquireGpu();
    bool hasGpu() const;
    // The context is GLES (phones) rather than desktop GL.
    bool isGles() const;

    // Off draws each part with its own call (the baseline the benchmark compares against).
    bool instancing = true;
    // Round parts whose bounding radius projects smaller than these many pixels are drawn with
    // coarser meshes (see Mesh::Lod); 0 turns a level off.
    float lodLevel1Pixels = 14;
    float lodLevel2Pixels = 6;
    // The 2D layer drawn on top; null means the engine's Draw2DLayer.
    Draw2D* overlay = nullptr;

    struct Stats {
        int drawCalls = 0;
        int batches = 0;
        int instances = 0;
        int culled = 0;
        int particles = 0;
        int quads2D = 0;
        double cpuSeconds = 0;  // CPU time spent in Render and FinishFrame this frame
    };
    const Stats& stats() const { return stats_; }

private:
    friend class Window;
    struct Impl;
    Window* window_ = nullptr;  // told when the engine takes the renderer down first
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

}  // namespace engine
