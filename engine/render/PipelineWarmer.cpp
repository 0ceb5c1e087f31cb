#include "engine/render/PipelineWarmer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/GpuLayouts.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// The scene's passes: meshes (flat, smooth) solid and see-through, blob shadows, particles,
// bolts (added light), world texts with the depth test and over everything.
constexpr int kScenePipelines = 9;
constexpr int kFirstWorldPipeline = 6;
constexpr int kWorldPipelines = 3;
// Steps: the scene's pipelines into the picture effect's target, the same into the window, the
// picture effect, the interface with a one-level and a mipmapped texture, the world passes again
// with a mipmapped texture into both targets, and a mipmap generation.
constexpr int kWindowScene = kScenePipelines;
constexpr int kPost = 2 * kScenePipelines;
constexpr int kInterface = kPost + 1;
constexpr int kMipmappedWorld = kInterface + 2;
constexpr int kMipmaps = kMipmappedWorld + 2 * kWorldPipelines;
constexpr int kSteps = kMipmaps + 1;

// As the renderer makes a texture from its store (linear between mip levels, edges clamped), but
// with its levels given rather than generated: generating them holds a lock every context of the
// share group takes to upload a texture, and the first generation in a context builds the code
// of its blit, too long to hold the window's uploads for.
void MakeTexture(unsigned& id, int size) {
    const std::vector<uint8_t> white(static_cast<size_t>(size * size) * 4, 255);
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0, s = size; s >= 1; ++level, s /= 2)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, s, s, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The blits a mipmap generation makes (each level halved into the next, filtered), made without
// the generation's lock: from the first level and from one below it.
void BlitLikeMipmaps() {
    unsigned texture = 0;
    MakeTexture(texture, 8);
    unsigned fbos[2] = {0, 0};
    glGenFramebuffers(2, fbos);
    for (int level = 0; level < 2; ++level) {
        const int size = 8 >> level;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbos[0]);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbos[1]);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level + 1);
        glBlitFramebuffer(0, 0, size, size, 0, 0, size / 2, size / 2, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, fbos);
    glDeleteTextures(1, &texture);
}

// A side as small as can be that is a power of two when `n` is: a software rasteriser builds
// separate code for sampling textures whose sides are and are not, and nothing else of a
// target's size matters to a pipeline.
int Side(int n) {
    n = std::max(1, n);
    return (n & (n - 1)) == 0 ? 8 : 12;
}

unsigned Buffer(GLenum target, const void* data, size_t bytes) {
    unsigned id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    return id;
}

}  // namespace

PipelineWarmer::PipelineWarmer(const Programs& programs, int width, int height)
    : programs_(programs), width_(Side(width)), height_(Side(height)) {}

int PipelineWarmer::steps() {
    return kSteps;
}

void PipelineWarmer::SetSize(int width, int height) {
    width_ = Side(width);
    height_ = Side(height);
}

void PipelineWarmer::MakeObjects() {
    if (!made_) {
        const MeshVertex vertices[3] = {};
        const uint16_t indices[3] = {0, 1, 2};
        const InstanceBatcher::Instance instance{};
        const BlobInstance blob{};
        const ParticleInstance particle{};
        const WorldVertex world[3] = {};
        const Vertex2D quad[4] = {};
        const uint32_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
        glGenVertexArrays(1, &meshVao_);
        glBindVertexArray(meshVao_);
        meshVertices_ = Buffer(GL_ARRAY_BUFFER, vertices, sizeof(vertices));
        meshIndices_ = Buffer(GL_ELEMENT_ARRAY_BUFFER, indices, sizeof(indices));
        GpuLayouts::Mesh(meshVertices_, meshIndices_);
        instances_ = Buffer(GL_ARRAY_BUFFER, &instance, sizeof(instance));
        for (GLuint i = 2; i <= 6; ++i) glEnableVertexAttribArray(i);
        GpuLayouts::MeshInstances(0);
        glGenVertexArrays(1, &blobVao_);
        glBindVertexArray(blobVao_);
        blobs_ = Buffer(GL_ARRAY_BUFFER, &blob, sizeof(blob));
        GpuLayouts::Blob(blobs_);
        glGenVertexArrays(1, &particleVao_);
        glBindVertexArray(particleVao_);
        particles_ = Buffer(GL_ARRAY_BUFFER, &particle, sizeof(particle));
        GpuLayouts::Particle(particles_);
        glGenVertexArrays(1, &worldVao_);
        glBindVertexArray(worldVao_);
        world_ = Buffer(GL_ARRAY_BUFFER, world, sizeof(world));
        GpuLayouts::World(world_);
        glGenVertexArrays(1, &vao2D_);
        glBindVertexArray(vao2D_);
        quads_ = Buffer(GL_ARRAY_BUFFER, quad, sizeof(quad));
        GpuLayouts::Quad2D(quads_);
        quadIndices_ = Buffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices, sizeof(quadIndices));
        glGenVertexArrays(1, &emptyVao_);
        glBindVertexArray(0);
        MakeTexture(plainTexture_, 1);
        MakeTexture(mipmappedTexture_, 4);
        made_ = true;
    }
    if (madeWidth_ == width_ && madeHeight_ == height_) return;
    // The picture effect's target, as the renderer makes it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GpuLayouts::EffectTarget(fbo_, fboColor_, fboDepth_, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    madeWidth_ = width_;
    madeHeight_ = height_;
}

void PipelineWarmer::Release() {
    for (unsigned* v : {&meshVao_, &blobVao_, &particleVao_, &worldVao_, &vao2D_, &emptyVao_}) {
        if (*v) glDeleteVertexArrays(1, v);
        *v = 0;
    }
    for (unsigned* b : {&meshVertices_, &meshIndices_, &instances_, &blobs_, &particles_, &world_, &quads_, &quadIndices_}) {
        if (*b) glDeleteBuffers(1, b);
        *b = 0;
    }
    for (unsigned* t : {&fboColor_, &plainTexture_, &mipmappedTexture_}) {
        if (*t) glDeleteTextures(1, t);
        *t = 0;
    }
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (fboDepth_) glDeleteRenderbuffers(1, &fboDepth_);
    fbo_ = fboDepth_ = 0;
    made_ = false;
    madeWidth_ = madeHeight_ = 0;
}

void PipelineWarmer::Draw(int step) {
    if (step < 0 || step >= kSteps) return;
    MakeObjects();
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    if (step == kMipmaps) {
        BlitLikeMipmaps();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
        return;
    }
    const bool offscreen =
        step < kWindowScene || (step >= kMipmappedWorld && step < kMipmappedWorld + kWorldPipelines);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? fbo_ : 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    GpuLayouts::SceneState();
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    if (step < kPost) {
        DrawScenePipeline(step % kScenePipelines, false);
    } else if (step >= kMipmappedWorld) {
        DrawScenePipeline(kFirstWorldPipeline + (step - kMipmappedWorld) % kWorldPipelines, true);
    } else if (step == kPost) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // Its triangle covers the window whatever the uniforms hold: the scissor keeps it out.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        glUseProgram(programs_.post);
        glBindTexture(GL_TEXTURE_2D, fboColor_);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        // The interface, drawn over the frame as the renderer's overlay is.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        glUseProgram(programs_.quad2D);
        glBindTexture(GL_TEXTURE_2D, step == kInterface ? plainTexture_ : mipmappedTexture_);
        glBindVertexArray(vao2D_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
}

// Each pass's state as the renderer sets it for the scene.
void PipelineWarmer::DrawScenePipeline(int pipeline, bool mipmapped) {
    if (pipeline < 4) {
        if (pipeline >= 2) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glUseProgram(pipeline % 2 ? programs_.meshSmooth : programs_.meshFlat);
        glBindVertexArray(meshVao_);
        glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr, 1);
    } else if (pipeline == 4) {
        glUseProgram(programs_.blob);
        glBindVertexArray(blobVao_);
        GpuLayouts::OverlayState(true);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, 1);
    } else if (pipeline == 5) {
        glUseProgram(programs_.particle);
        glBindVertexArray(particleVao_);
        GpuLayouts::OverlayState(false);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, 1);
    } else {
        glUseProgram(programs_.world);
        glBindTexture(GL_TEXTURE_2D, mipmapped ? mipmappedTexture_ : plainTexture_);
        glBindVertexArray(worldVao_);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        if (pipeline == 6)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        if (pipeline == 8) glDisable(GL_DEPTH_TEST);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
}

}  // namespace engine
