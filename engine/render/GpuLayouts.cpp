/*
 * Tells OpenGL how each pass's vertex buffers are laid out and sets the depth, blend and culling
 * state the passes draw in. Nothing is kept here: every call changes the current context, and the
 * layout calls write into the vertex array bound at that moment. Blobs and particles read one
 * record per instance, world and interface quads one per vertex, and meshes combine both, with
 * Mesh called first and MeshInstances then aiming the instance attributes at a batch.
 */
#include "engine/render/GpuLayouts.h"

#include "engine/render/GlApi.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

void* At(size_t offset) {
    return reinterpret_cast<void*>(offset);
}

}  // namespace

// Instanced quads take their corners from gl_VertexID, so these carry instance data only.
void GpuLayouts::Blob(unsigned buffer) {
    // glVertexAttribPointer records the buffer bound at that moment, so the bind comes first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(BlobInstance), nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(BlobInstance), At(offsetof(BlobInstance, opacity)));
    glVertexAttribDivisor(1, 1);
}

void GpuLayouts::Particle(unsigned buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Relies on ParticleInstance being three Vec4 in a row: offsets 0, 16 and 32.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), At(i * sizeof(Vec4)));
        glVertexAttribDivisor(i, 1);
    }
}

void GpuLayouts::World(unsigned buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), At(offsetof(WorldVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0..255 to 0..1, taken in memory order.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex), At(offsetof(WorldVertex, color)));
}

void GpuLayouts::Quad2D(unsigned buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), At(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), At(offsetof(Vertex2D, color)));
}

void GpuLayouts::Mesh(unsigned vertices, unsigned indices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), At(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    // Divisors belong to the vertex array and outlast the pointer changes in MeshInstances.
    for (GLuint i = 2; i <= 6; ++i) glVertexAttribDivisor(i, 1);
}

void GpuLayouts::MeshInstances(size_t offset) {
    const GLsizei stride = sizeof(InstanceBatcher::Instance);
    // An attribute holds four floats at most, so the matrix goes in as four columns, attributes 2
    // to 5.
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, stride, At(offset + k * sizeof(Vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, At(offset + offsetof(InstanceBatcher::Instance, color)));
}

// Meshes wind counter-clockwise in our left-handed world; the view's mirror makes that clockwise
// on screen.
void GpuLayouts::SceneState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
}

// Depth writes stay off, and the polygon offset on, until the caller resets them; SceneState
// touches neither.
void GpuLayouts::OverlayState(bool pulledForward) {
    glEnable(GL_BLEND);
    // Colour mixes by source alpha, 0.25 giving a quarter source and three quarters scene, while
    // the target's own alpha is kept.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!pulledForward) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
}

void GpuLayouts::EffectTarget(unsigned& framebuffer, unsigned& color, unsigned& depth, int width, int height) {
    // Existing names are reused, so calling again with a new size only replaces the storage.
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    if (!color) glGenTextures(1, &color);
    if (!depth) glGenRenderbuffers(1, &depth);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level; the default minifying filter expects mipmaps and would leave it
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

}  // namespace engine
