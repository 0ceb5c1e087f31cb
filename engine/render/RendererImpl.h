#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuLayouts.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/PipelineWarmer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

// The renderer's GPU side, shared by its translation units: resources and programs in
// RendererGpu.cpp, the passes that draw a frame in RendererPasses.cpp, the public face in
// Renderer.cpp. Not for use outside the renderer.

namespace engine {

namespace render_parts {

inline uint32_t PackColor(const Color& c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

// A buffer rewritten every frame; it grows and never shrinks.
struct StreamBuffer {
    GLuint id = 0;
    size_t capacity = 0;
    void Upload(GLenum target, const void* data, size_t bytes) {
        if (!id) glGenBuffers(1, &id);
        glBindBuffer(target, id);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphaning keeps the driver from waiting on last frame's draws.
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    void Release() {
        if (id) glDeleteBuffers(1, &id);
        id = 0;
        capacity = 0;
    }
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    bool uploaded = false;
    bool mipmapped = false;  // its smaller levels made from the pixels uploaded
};

inline Vec3 ToVec3(const Color& c) {
    return Vec3(c.r, c.g, c.b);
}

}  // namespace render_parts

using namespace render_parts;

struct Renderer::Impl {
    Engine& engine;
    bool gpu = false;
    bool gles = false;
    int width = 540, height = 960;
    bool frameOpen = false;
    bool instancingFlag = true;
    float lodPixels[2] = {14, 6};

    ShaderProgram meshShader[2], blobShader, particleShader, worldShader, shader2D, postShader;
    struct MeshUniforms {
        int viewProj, toLight, lightColor, ambient, emissive, cameraPos;
    } meshU[2]{};  // [0] flat, [1] smooth
    int blobViewProj = -1, blobColor = -1;
    int partViewProj = -1, partRight = -1, partUp = -1, partCameraPos = -1;
    int worldViewProj = -1, worldTexture = -1, worldGlow = -1;
    int screen2D = -1, texture2D = -1;
    int postScene = -1, postSaturation = -1;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::vector<GpuTexture> textures;
    StreamBuffer instanceBuffer, blobBuffer, particleBuffer, worldBuffer, buffer2D, index2D;
    size_t index2DQuads = 0;
    GLuint blobVao = 0, particleVao = 0, worldVao = 0, vao2D = 0, emptyVao = 0;
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int fboWidth = 0, fboHeight = 0;

    std::unique_ptr<PipelineWarmer> warmer;  // made on the first warm-up step

    InstanceBatcher batcher;
    std::vector<BlobInstance> blobs;
    std::vector<ParticleInstance> particles;
    std::vector<WorldVertex> worldVerts;
    std::vector<Vertex2D> verts2D;
    std::vector<Font::GlyphQuad> glyphs;

    explicit Impl(Engine& e) : engine(e) {}

    bool Init();
    void Release();
    GpuMesh& MeshFor(const Mesh* mesh);
    // Uploads what changed; `mipmaps` false leaves the smaller levels for the next call that
    // wants them (every draw does).
    GLuint TextureFor(TextureId id, bool mipmaps = true);
    void EnsureFbo();
    void MakeVertexArrays();
    // The objects a context does not share: gone before the renderer moves to another context,
    // made again once it is there.
    void DropContextObjects();
    void MakeContextObjects();
    PipelineWarmer::Programs programs() const;

    void DrawScene(Renderer::Stats& stats);
    void DrawMeshes(const Camera& cam, const Mat4& viewProj, bool instancing, Renderer::Stats& stats);
    void DrawBlobs(const Mat4& viewProj, const Frustum& frustum, Renderer::Stats& stats);
    void DrawParticles(const Camera& cam, const Mat4& viewProj, Renderer::Stats& stats);
    void DrawBoltsAndTexts(const Camera& cam, const Mat4& viewProj, Renderer::Stats& stats);
    void DrawOverlay(Draw2D& draw, Renderer::Stats& stats);
};

}  // namespace engine
