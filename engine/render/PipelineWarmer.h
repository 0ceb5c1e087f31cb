#pragma once

namespace engine {

// Draws each pipeline the renderer uses once, so that a software rasteriser builds its machine
// code (per shader, blend, depth state, target formats and texture shape, at the first draw in a
// context: 40 to 110 ms each on Mesa's llvmpipe) before a frame needs it. It works in whichever
// context is current, with vertex arrays, buffers, targets and textures of its own made there
// like the renderer's, so it can run on a worker thread in a second context while the window
// draws with the first. It sets no uniform: programs are shared between the contexts, their
// values are the frame's. It leaves the window's pixels as they were: its vertices are all zero,
// so its triangles have no area whatever the uniforms hold, except the picture effect's, whose
// corners come from the vertex index: it draws in an empty scissor box.
class PipelineWarmer {
public:
    // The renderer's linked programs (shared by contexts of one share group).
    struct Programs {
        unsigned meshFlat = 0, meshSmooth = 0, blob = 0, particle = 0, world = 0, quad2D = 0, post = 0;
    };

    // `width` by `height`: the picture effect's target, whose sides (powers of two or not) decide
    // how the effect samples it; the warmer's own target is a small one of the same kind.
    PipelineWarmer(const Programs& programs, int width, int height);
    ~PipelineWarmer() = default;  // call Release in the context the objects were made in
    PipelineWarmer(const PipelineWarmer&) = delete;
    PipelineWarmer& operator=(const PipelineWarmer&) = delete;

    static int steps();
    // One pipeline (or a mipmap generation), in the current context; its objects are made on
    // first use. Restores the framebuffer binding and the state the renderer expects between
    // passes.
    void Draw(int step);
    // Frees its objects (in the context they were made in).
    void Release();
    void SetSize(int width, int height);

private:
    void MakeObjects();
    void DrawScenePipeline(int pipeline, bool mipmapped);

    Programs programs_;
    int width_, height_;
    bool made_ = false;
    int madeWidth_ = 0, madeHeight_ = 0;
    unsigned meshVao_ = 0, blobVao_ = 0, particleVao_ = 0, worldVao_ = 0, vao2D_ = 0, emptyVao_ = 0;
    unsigned meshVertices_ = 0, meshIndices_ = 0, instances_ = 0, blobs_ = 0, particles_ = 0, world_ = 0;
    unsigned quads_ = 0, quadIndices_ = 0;
    unsigned fbo_ = 0, fboColor_ = 0, fboDepth_ = 0;
    unsigned plainTexture_ = 0, mipmappedTexture_ = 0;
};

}  // namespace engine
