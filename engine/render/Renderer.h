#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"

namespace engine {

class BackgroundWarmUp;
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
    // (steps 0 to warmUpSteps() - 1, see PipelineWarmer), a texture's pixels or a mesh sent to
    // the GPU. They leave the frame's pixels as they were.
    int warmUpSteps() const;
    void WarmUp(int step);
    void UploadTexture(TextureId id);
    // A texture's pixels alone, its mipmaps left for UploadTexture or its first draw: a big
    // texture's upload in two parts.
    void UploadTexturePixels(TextureId id);
    void UploadMesh(const Mesh* mesh);

    // The pipelines built on a worker thread instead (BackgroundWarmUp), none of it in a frame:
    // true when that has started or was done for the current context; false where it cannot
    // be (no window, the browser, no second context), and the steps above are for then.
    bool StartBackgroundWarmUp();
    // Nothing is left running (the worker finished, or none started).
    bool backgroundWarmUpDone() const;
    // Waits for the worker if it is still busy, then draws with the context it warmed: the
    // objects a context keeps for itself (vertex arrays, framebuffers) are made again there.
    void FinishBackgroundWarmUp();

    // The context is going away: frees every GL object; the renderer draws nothing after.
    void ReleaseGpu();
    // A new context is current: builds the GL objects again (after ReleaseGpu).
    bool AcquireGpu();
    bool hasGpu() const;
    // The context is GLES (phones) rather than desktop GL.
    bool isGles() const;

    // Off draws each part with its own call (the baseline the benchmark compares against).
    bool instancing = true;
    // Off leaves the pipelines to WarmUp's steps in the frames (the loading benchmark's baseline).
    bool backgroundWarmUp = true;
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
    std::unique_ptr<BackgroundWarmUp> background_;
    bool warmedInBackground_ = false;  // the current context's pipelines were built by a worker
    Stats stats_;
};

}  // namespace engine
